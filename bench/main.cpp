// Entry point of pelka_bench.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();

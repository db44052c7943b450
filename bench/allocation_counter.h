// Counts the benchmark binary's heap allocations (its global operator new is replaced to do so).
#pragma once

#include <cstdint>

class AllocationCounter {
 public:
  // Allocations made through operator new since the program started.
  static uint64_t Count();

  // While a watch is open and PELKA_BENCH_ALLOC_TRACE is set, every allocation prints its call stack
  // to stderr (run under gdb, a breakpoint on AllocationCounter::Watched does the same).
  class Watch {
   public:
    Watch();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
  };
  static void Watched();
};

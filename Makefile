# Entry points: `make play` builds and plays, `make test` installs what is missing, builds and runs
# every test. See README.md.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# `make fuzz` builds fuzz/*_fuzz.cpp with clang in build-fuzz and runs each FUZZ_SECONDS (FUZZ_FORKS
# processes at once).
FUZZ_SECONDS ?= 180
FUZZ_FORKS ?= 1

.PHONY: all deps configure build test play bench sanitize fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset default > /dev/null

build: deps
	@JOBS=$(JOBS) scripts/build

test: build
	@ctest --preset default -j $(JOBS)

play: build
	@scripts/play

bench: build
	@build/pelka_bench --benchmark_counters_tabular=true

sanitize: deps
	@cmake --preset sanitize > /dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ctest --preset sanitize -j $(JOBS)

fuzz:
	@scripts/install-deps --fuzz
	@cmake --preset fuzz > /dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_FORKS=$(FUZZ_FORKS) scripts/fuzz

clean:
	@rm -rf build build-sanitize build-fuzz

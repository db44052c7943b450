# Entry points: `make play` builds and plays, `make test` installs what is missing, builds and runs
# every test. See README.md.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# `make fuzz` builds fuzz/*_fuzz.cpp with clang in build-fuzz and runs each FUZZ_SECONDS (FUZZ_FORKS
# processes at once).
FUZZ_SECONDS ?= 180
FUZZ_FORKS ?= 1

# `make web` builds the game for the browser into build-web/, `make serve-web` serves it on localhost
# (WEB_PORT, 8080).
WEB_PORT ?= 8080

.PHONY: all deps configure build test play bench sanitize fuzz clean web serve-web

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset default > /dev/null

build: deps
	@JOBS=$(JOBS) scripts/build

# The browser build is part of the suite wherever its toolchain is installed; its test says when it
# cannot run.
test: build
	@if command -v emcc > /dev/null; then JOBS=$(JOBS) scripts/build-web; fi
	@ctest --preset default -j $(JOBS)

web: deps
	@JOBS=$(JOBS) scripts/build-web

serve-web: web
	@echo "Pelka on http://localhost:$(WEB_PORT)/"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web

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
	@rm -rf build build-sanitize build-fuzz build-web

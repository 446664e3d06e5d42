# Set-up, build, tests, benchmarks and the program.
#   make test   installs what is missing, builds, runs every test
#   make run    installs what is missing, builds, starts the program
#   make bench  builds and runs the benchmarks (optimised build)
#   make fuzz   builds the fuzz targets with clang and sanitizers and runs
#               each for FUZZ_SECONDS seconds (60 by default)

BUILD_DIR ?= build
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Handed to every benchmark through the environment, so that filters with
# parentheses or spaces reach it unparsed by the shell.
BENCH_ARGS ?=
export BENCH_ARGS

.PHONY: all setup configure build test bench fuzz run clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && TZ=UTC ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTVX_BUILD_TESTS=OFF -DTVX_BUILD_BENCHMARKS=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $$(find $(BENCH_DIR) -type f -name '*_bench' -perm -u+x | sort); do \
	  echo "== $$b"; TZ=UTC $$b $${BENCH_ARGS} || exit 1; done

fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVX_BUILD_TESTS=OFF -DTVX_BUILD_FUZZERS=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

run: build
	@if [ -x $(BUILD_DIR)/tarvena/tarvena ]; then \
	  $(BUILD_DIR)/tarvena/tarvena $(ARGS); \
	else \
	  echo "The application window is not built yet: the libraries and their tests are (see README.md)."; \
	fi

clean:
	@rm -rf $(BUILD_DIR) $(BENCH_DIR) $(FUZZ_DIR)

# Set-up, build, tests, benchmarks and the program.
#   make test   installs what is missing, builds, runs every test
#   make run    installs what is missing, builds, starts the program
#   make bench  builds and runs the benchmarks (optimised build)

BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Handed to every benchmark through the environment, so that filters with
# parentheses or spaces reach it unparsed by the shell.
BENCH_ARGS ?=
export BENCH_ARGS

.PHONY: all setup configure build test bench run clean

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

run: build
	@if [ -x $(BUILD_DIR)/tarvena/tarvena ]; then \
	  $(BUILD_DIR)/tarvena/tarvena $(ARGS); \
	else \
	  echo "The application window is not built yet: the libraries and their tests are (see README.md)."; \
	fi

clean:
	@rm -rf $(BUILD_DIR) $(BENCH_DIR)

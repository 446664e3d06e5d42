# Set-up, build, tests, benchmarks and the program.
#   make test   installs what is missing, builds, runs every test
#   make run    installs what is missing, builds, starts the program
#   make bench  builds and runs the benchmarks (optimised build; those of
#               windows on a private display)
#   make sanitize  builds the tests with clang, AddressSanitizer and
#               UndefinedBehaviorSanitizer (lightly optimised) and runs them
#   make fuzz   builds the fuzz targets with clang and sanitizers and runs
#               each for FUZZ_SECONDS seconds (60 by default), or only those
#               FUZZ_TARGETS names (without "_fuzz", blank-separated)

BUILD_DIR ?= build
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
# What `make sanitize` builds and runs: every test by default; a list of
# test targets and a CTest label expression narrow it (CI's run narrows it
# to the readers of outside files, see .ci/run).
SANITIZE_TARGETS ?= all
SANITIZE_LABELS ?=
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Handed to every benchmark through the environment, so that filters with
# parentheses or spaces reach it unparsed by the shell.
BENCH_ARGS ?=
export BENCH_ARGS

.PHONY: all setup configure build test bench sanitize fuzz run clean

# Runs ctest in the current folder, then names the test cases that were
# skipped: CTest runs a suite a process, and a suite with only some of its
# cases skipped passes as a whole.
RUN_CTEST = { ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS); status=$$?; \
  skipped=$$(grep -ho '^\[  SKIPPED \] [A-Za-z0-9_/]*\.[A-Za-z0-9_/]*' Testing/Temporary/LastTest.log 2>/dev/null | sort -u); \
  if [ -n "$$skipped" ]; then echo "Skipped test cases:"; echo "$$skipped" | sed 's/^\[  SKIPPED \] /  /'; fi; \
  exit $$status; }

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && $(RUN_CTEST)

bench: setup
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTVX_BUILD_TESTS=OFF -DTVX_BUILD_BENCHMARKS=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $$(find $(BENCH_DIR) -type f -name '*_bench' -perm -u+x | sort); do \
	  echo "== $$b"; launcher=; case $$b in */ui/*|*/tarvena/*) launcher=scripts/with-display;; esac; \
	  TZ=UTC $$launcher $$b $${BENCH_ARGS} || exit 1; done

sanitize: CTEST_FLAGS = $(if $(SANITIZE_LABELS),-L '$(SANITIZE_LABELS)')
# Asserts stay on; line tables only, enough for the sanitizers' stack traces.
sanitize: setup
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTVX_SANITIZE=ON >/dev/null
	@# The tools the build runs (the sample projects' writer) are sanitized too.
	@LSAN_OPTIONS=suppressions=$(CURDIR)/testing/lsan-toolkit.supp \
	  cmake --build $(SANITIZE_DIR) -j $(JOBS) --target $(SANITIZE_TARGETS)
	@cd $(SANITIZE_DIR) && export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/testing/lsan-toolkit.supp && $(RUN_CTEST)

fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVX_BUILD_TESTS=OFF -DTVX_BUILD_FUZZERS=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

run: build
	@if [ -x $(BUILD_DIR)/tarvena/tarvena ]; then \
	  $(BUILD_DIR)/tarvena/tarvena $(ARGS); \
	else \
	  echo "The application window is not built yet: the libraries and their tests are (see README.md)."; \
	fi

clean:
	@rm -rf $(BUILD_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)

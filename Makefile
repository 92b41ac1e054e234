# Entry points: `make run` plays the game, `make test` builds and runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# Continuous integration builds with warnings as errors.
ifdef CI
CMAKE_FLAGS += -DZAFFLE_WERROR=ON
endif
# The compiler cache (when installed) shares objects between checkouts of the tree.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: run test build deps configure bench clean sanitize sanitize-short fuzz fuzz-short soak soak-short

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game starts after one progress line, not the build's output (in $(BUILD_DIR)/build.log).
run: configure
	@scripts/build-progress $(BUILD_DIR) $(JOBS)
	@scripts/run-game $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Benchmarks: one table of every figure beside its budget (engine operations beside plain
# loops, the game's speed, saving, start-up, memory, a drawn frame), on a virtual display
# where there is none. The Google Benchmark programs in $(BUILD_DIR)/bench give detail.
bench: build
	@if [ -n "$$DISPLAY" ] || ! command -v xvfb-run >/dev/null; then $(BUILD_DIR)/bench/zaffle_bench_table; \
	 else xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD_DIR)/bench/zaffle_bench_table; fi

# Address and undefined-behaviour sanitizers over the whole test suite, in a build of their own.
sanitize: deps
	@cmake -S . -B build-asan -DZAFFLE_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

# The short form CI runs: the end-to-end suites and the lifetime-heavy engine and framework
# suites under the same sanitizers, building only what they need.
SANITIZE_SHORT ?= test_e2e test_e2e_replay test_core_commands test_engine_reactive test_engine_routine \
  test_engine_tween test_engine_di
sanitize-short: deps
	@cmake -S . -B build-asan -DZAFFLE_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS) --target $(SANITIZE_SHORT)
	@cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS) -L '^($(shell echo $(SANITIZE_SHORT) | tr ' ' '|'))$$'

# Every fuzz target (clang, libFuzzer, address and undefined-behaviour sanitizers, in
# build-fuzz) for FUZZ_SECONDS each; fuzz-short is the pass CI runs.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
fuzz: deps
	@scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

fuzz-short: deps
	@scripts/fuzz 5 $(FUZZ_JOBS)

# SOAK_LEVELS seeded levels with the random bot under the sanitizers (build-asan): no error, no
# leak, the coins held equal to what the levels paid; then SOAK_KILLS kills at random moments.
# soak-short is the pass CI runs.
SOAK_LEVELS ?= 5000
SOAK_KILLS ?= 100
soak: deps
	@scripts/soak $(SOAK_LEVELS) $(SOAK_KILLS) $(FUZZ_JOBS)

soak-short: deps
	@scripts/soak 100 10 $(FUZZ_JOBS)

clean:
	@rm -rf $(BUILD_DIR) build-asan build-fuzz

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

.PHONY: run test build deps configure bench clean sanitize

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

clean:
	@rm -rf $(BUILD_DIR) build-asan

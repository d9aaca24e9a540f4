# Front door to the CMake build: `make run` builds and starts the tool, `make test` runs every test.
# Build output goes to standard error so that `make -s run` leaves standard output to the tool.

SANITIZE ?= 0
PRESET := $(if $(filter 1,$(SANITIZE)),sanitize,release)
BUILD_DIR := $(if $(filter 1,$(SANITIZE)),build/sanitize,build)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_FLAGS ?=

.PHONY: all build configure run test

all: build

$(BUILD_DIR)/CMakeCache.txt:
	cmake --preset $(PRESET) >&2

configure: $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS) >&2

run: build
	@$(BUILD_DIR)/structfields

test: build
	ctest --preset $(PRESET) -j $(JOBS) $(CTEST_FLAGS)

BENCH_RUNS ?= 11

.PHONY: bench
bench: build
	cmake --build --preset release --target structfields_bench >&2
	mkdir -p build/bench
	build/bench/structfields_bench build/structfields build/bench $(BENCH_RUNS)

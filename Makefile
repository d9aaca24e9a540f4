# Front door to the CMake build: `make run` builds and starts the tool, `make test` runs every test.
# Build output goes to standard error so that `make -s run` leaves standard output to the tool.
# Missing Debian packages are installed first where the build runs as root (tools/install_deps.sh).

include tools/hardening.mk

SANITIZE ?= 0
PRESET := $(if $(filter 1,$(SANITIZE)),sanitize,release)
BUILD_DIR := $(if $(filter 1,$(SANITIZE)),build/sanitize,build)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
BENCH_RUNS ?= 11
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))
VERSION = $(shell dpkg-parsechangelog -SVersion 2>/dev/null)

# The optimised build takes the compiler's flags from dpkg-buildflags, as the Debian package does:
# the hardening among them. They count when the build folder is first configured.
RELEASE_FLAGS = CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS 2>/dev/null) \
  $$(dpkg-buildflags --get CPPFLAGS 2>/dev/null)" LDFLAGS="$$(dpkg-buildflags --get LDFLAGS 2>/dev/null)"
configure_preset = $(if $(filter release,$(1)),$(RELEASE_FLAGS)) cmake --preset $(1) >&2

.PHONY: all build configure run test deps-test fuzz-build fuzz-smoke fuzz lint install package dist bench

all: build

$(BUILD_DIR)/CMakeCache.txt:
	@sh tools/install_deps.sh build
	$(call configure_preset,$(PRESET))

configure: $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS) >&2

run: build
	@$(BUILD_DIR)/structfields

# The fuzz targets need clang; where it is present, a short fixed run of each is part of the tests.
test: deps-test build
	ctest --preset $(PRESET) -j $(JOBS) $(CTEST_FLAGS)
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz-smoke; \
	else echo "clang++ not found: fuzz targets not run" >&2; fi

deps-test:
	@sh tools/install_deps.sh test

fuzz-build: deps-test
	cmake --preset fuzz >&2
	cmake --build --preset fuzz -j $(JOBS) >&2

fuzz-smoke: fuzz-build
	ctest --preset fuzz -j $(JOBS) $(CTEST_FLAGS)

fuzz: fuzz-build
	@for target in $(FUZZ_TARGETS); do \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  mkdir -p build/fuzz/corpus/$$target; \
	  build/fuzz/fuzz/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=70000 \
	    -print_final_stats=1 -artifact_prefix=build/fuzz/$${target}- \
	    build/fuzz/corpus/$$target fuzz/corpus/$$target 2>build/fuzz/$$target.log \
	    || { tail -40 build/fuzz/$$target.log; exit 1; }; \
	  grep -E '^stat::number_of_executed_units|^stat::new_units_added' build/fuzz/$$target.log; \
	done

lint:
	@sh tools/install_deps.sh all
	$(call configure_preset,release)
	$(call configure_preset,fuzz)
	bash .ci/lint

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian packages, source and binary, built by dpkg-buildpackage and checked; into build/.
# DEB_BUILD_OPTIONS=nocheck skips the suite that the package's own build runs.
package:
	@sh tools/install_deps.sh package
	sh tools/build_package.sh . build >&2
	sh tests/package_test.sh . build $(VERSION)

dist: configure
	cmake --build --preset $(PRESET) --target dist >&2
	@ls $(BUILD_DIR)/structfields-*.tar.gz

# BASE=REV also builds REV in a worktree of its own, build/bench/base, and benches it alongside.
bench: build
	cmake --build --preset release --target structfields_bench >&2
	mkdir -p build/bench
	$(if $(BASE),JOBS=$(JOBS) sh tools/build_base.sh $(BASE) build/bench/base >&2)
	build/bench/structfields_bench build/structfields build/bench $(BENCH_RUNS) \
	  $(if $(BASE),build/bench/base/build/structfields)

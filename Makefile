# Front door to the CMake build: `make run` builds the tool alone and starts it, `make test` builds
# and runs every test. Either may come first: they share the build folder, which takes the tests
# when they are first asked for. Build output goes to standard error, and no recipe is echoed, so
# that standard output is the tool's own.
# Missing Debian packages are installed first where the build runs as root; any other user is
# shown the command that installs them, and nothing is built (tools/install_deps.sh).

include tools/hardening.mk
# dpkg-dev's own makefiles give the compiler's flags, as the Debian package takes them, and the
# changelog's version. On a machine without dpkg-dev, make installs the build's packages first
# (tools/install_deps.sh), then reads its makefiles again with them.
include /usr/share/dpkg/buildflags.mk /usr/share/dpkg/pkg-info.mk
/usr/share/dpkg/buildflags.mk /usr/share/dpkg/pkg-info.mk &:
	@sh tools/install_deps.sh build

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
VERSION = $(DEB_VERSION)

# The optimised build takes the compiler's flags of dpkg-dev's makefiles: the hardening among
# them. They count when the build folder is first configured.
RELEASE_FLAGS = CXXFLAGS="$(CXXFLAGS) $(CPPFLAGS)" LDFLAGS="$(LDFLAGS)"
configure_preset = $(if $(filter release,$(1)),$(RELEASE_FLAGS)) cmake --preset $(1) $(2) \
  >&2 </dev/null
# A build folder counts as configured once CMake has generated build.ninja: a configure that
# failed leaves CMakeCache.txt but not that, and the next try configures afresh, forgetting what
# the failure cached.
configured = test -f $(BUILD_DIR)/build.ninja
with_tests = grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt

.PHONY: all build configure configure-tests run test deps-test deps-all deps-lint fuzz-configure \
  fuzz-build fuzz-smoke fuzz lint install package dist bench test-cross check-cross package-cross

all: build

configure:
	@$(configured) || { sh tools/install_deps.sh build && \
	  $(call configure_preset,$(PRESET),--fresh -DBUILD_TESTING=OFF); }

# The tests join the folder the tool was configured in, which CMake then only updates.
configure-tests: deps-test
	@if ! $(configured); then $(call configure_preset,$(PRESET),--fresh -DBUILD_TESTING=ON); \
	elif ! $(with_tests); then cmake -DBUILD_TESTING=ON $(BUILD_DIR) >&2 </dev/null; fi

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target structfields >&2 </dev/null

run: build
	@$(BUILD_DIR)/structfields

# The fuzz targets need clang; where it is present, a short fixed run of each is part of the tests.
test: configure-tests
	@cmake --build --preset $(PRESET) -j $(JOBS) >&2
	@ctest --preset $(PRESET) -j $(JOBS) $(CTEST_FLAGS); status=$$?; \
	  sh tools/show_skipped.sh $(BUILD_DIR); exit $$status
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz-smoke; \
	else echo "clang++ not found: fuzz targets not run" >&2; fi

deps-test:
	@sh tools/install_deps.sh test

fuzz-configure: deps-test
	@test -f build/fuzz/build.ninja || cmake --preset fuzz --fresh >&2 </dev/null

fuzz-build: fuzz-configure
	@cmake --build --preset fuzz -j $(JOBS) >&2

fuzz-smoke: fuzz-build
	@ctest --preset fuzz -j $(JOBS) $(CTEST_FLAGS)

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

# The compilation databases are brought up to date with the CMake files first.
lint: deps-lint configure-tests fuzz-configure
	@cmake build >/dev/null </dev/null && cmake build/fuzz >/dev/null </dev/null
	@JOBS=$(JOBS) bash .ci/lint

deps-all:
	@sh tools/install_deps.sh all

deps-lint:
	@sh tools/install_deps.sh lint

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian packages, source and binary, built by dpkg-buildpackage and checked; into build/.
# DEB_BUILD_OPTIONS=nocheck skips the suite that the package's own build runs.
package:
	@sh tools/install_deps.sh package
	@sh tools/build_package.sh . build >&2
	@sh tests/package_test.sh . build $(VERSION)

dist: configure
	@cmake --build --preset $(PRESET) --target dist >&2
	@ls $(BUILD_DIR)/structfields-*.tar.gz

# Another Debian architecture: ARCH names it as dpkg does (arm64, s390x, ...).
ARCH ?=
need_arch = @test -n "$(ARCH)" || { echo "usage: make $@ ARCH=arm64, or another Debian architecture" \
  >&2; exit 2; }

# The suite for ARCH, cross-built with Debian's cross compiler and run under qemu-user; the tests
# that measure the tool with this machine's own tools say why they are skipped.
test-cross:
	$(need_arch)
	@sh tools/install_deps.sh cross $(ARCH)
	@dir=$$(JOBS=$(JOBS) sh tools/cross_build.sh $(ARCH) g++ tree) && \
	  ctest --test-dir $$dir -j $(JOBS) --output-on-failure --progress $(CTEST_FLAGS); status=$$?; \
	  sh tools/show_skipped.sh $$dir; exit $$status

# Every release architecture built with g++ and with clang, warnings as errors.
check-cross:
	@JOBS=$(JOBS) sh tools/check_cross_builds.sh

# The packages for ARCH, cross-built as Debian's cross-build checks do, and checked as make
# package checks its own; into build/cross/package-ARCH.
package-cross:
	$(need_arch)
	@sh tools/install_deps.sh package-cross $(ARCH)
	@sh tools/build_package.sh . build/cross/package-$(ARCH) --host-arch $(ARCH) -Pcross,nocheck >&2
	@sh tests/package_test.sh . build/cross/package-$(ARCH) $(VERSION) $(ARCH)

# BASE=REV also builds REV in a worktree of its own, build/bench/base, and benches it alongside.
# ARCH=... counts instead the instructions that the tool built for that Debian architecture
# executes under qemu-user, beside memchr's count of the lines (bench/instructions.cpp).
bench: configure-tests
ifeq ($(ARCH),)
	@cmake --build --preset release --target structfields structfields_bench >&2
	@mkdir -p build/bench
	@$(if $(BASE),JOBS=$(JOBS) sh tools/build_base.sh $(BASE) build/bench/base >&2)
	@build/bench/structfields_bench build/structfields build/bench $(BENCH_RUNS) \
	  $(if $(BASE),build/bench/base/build/structfields)
else
	@sh tools/install_deps.sh cross $(ARCH)
	@cmake --build --preset release --target structfields_instructions_bench >&2
	@dir=$$(JOBS=$(JOBS) sh tools/cross_build.sh $(ARCH) g++ bench) && mkdir -p build/bench/$(ARCH) && \
	  build/bench/structfields_instructions_bench $(ARCH) $$dir/structfields $$dir/bench/line_count \
	  build/bench/$(ARCH)
endif

#!/bin/sh
# Builds the project for another Debian architecture (tools/cross.cmake), optimised and with
# warnings as errors, with the flags dpkg-buildflags gives that architecture; build output goes
# to standard error. The folder is build/cross/ARCH, with -clang after it for clang and -fuzz or
# -bench after that for the fuzz targets or the bench; a folder that has the tool alone takes the
# tests when they are asked for. A build that fails is tried afresh by the next call.
# Usage: cross_build.sh ARCH g++|clang++ tool|tree|fuzz|bench
#   tool: the tool alone   tree: the tool, the tests and the benchmark   fuzz: the fuzz targets,
#   compiled but not linked, since the fuzzer's runtime here is for this machine's CPU
#   bench: the tool and the instructions bench's yardstick, linked static, so that their counts
#   hold no loader's work
set -eu
cd "$(dirname "$0")/.."
arch=$1 compiler=$2 what=$3
dir=build/cross/$arch fuzz=OFF
case "$compiler" in
  g++) ;;
  clang++) dir=$dir-clang ;;
  *) echo "usage: $0 ARCH g++|clang++ tool|tree|fuzz|bench" >&2; exit 2 ;;
esac
static=""
case "$what" in
  tool) target=structfields testing=OFF ;;
  tree) target=all testing=ON ;;
  fuzz) target=fuzz_targets testing=ON fuzz=ON dir=$dir-fuzz ;;
  bench) target="structfields line_count" testing=ON dir=$dir-bench static=-static ;;
  *) echo "usage: $0 ARCH g++|clang++ tool|tree|fuzz|bench" >&2; exit 2 ;;
esac
# g++ builds as the package does, optimised, since some of its warnings come from the optimiser.
# clang's all come before it, from the parse: it builds unoptimised, in a third of the time.
if [ "$compiler" = g++ ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_HOST_ARCH="$arch"
  flags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  links=$(dpkg-buildflags --get LDFLAGS) level="-O3 -DNDEBUG"
else
  flags="" links="" level=-O0
fi
if [ ! -f "$dir/build.ninja" ]; then
  CXXFLAGS=$flags LDFLAGS="$links $static" cmake -S . -B "$dir" -G Ninja --fresh --toolchain tools/cross.cmake \
    -DSTRUCTFIELDS_ARCH="$arch" -DSTRUCTFIELDS_CROSS_CXX="$compiler" -DSTRUCTFIELDS_WERROR=ON \
    -DBUILD_TESTING=$testing -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$level" \
    -DSTRUCTFIELDS_FUZZ=$fuzz >&2 </dev/null
elif [ "$testing" = ON ] && ! grep -qx 'BUILD_TESTING:BOOL=ON' "$dir/CMakeCache.txt"; then
  cmake -DBUILD_TESTING=ON "$dir" >&2 </dev/null
fi
# shellcheck disable=SC2086
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target $target >&2 </dev/null
echo "$dir"

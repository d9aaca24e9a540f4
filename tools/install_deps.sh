#!/bin/sh
# Installs the Debian packages a step of the build needs and this machine lacks.
# Usage: install_deps.sh build|test|all
#   build: the compiler and the build tools
#   test:  those, GoogleTest, and what the install, package, memory and fuzz tests use
#   all:   those and the lint tools
# As root the missing packages are installed with apt-get; otherwise they are only named.
set -eu

build="cmake ninja-build g++ make"
test="$build libgtest-dev clang libclang-rt-14-dev valgrind strace mandoc dpkg-dev file lintian"
all="$test clang-format clang-tidy"
case "${1:-}" in
  build) wanted=$build ;;
  test) wanted=$test ;;
  all) wanted=$all ;;
  *) echo "usage: $0 build|test|all" >&2; exit 2 ;;
esac

command -v dpkg >/dev/null 2>&1 || exit 0
missing=""
for package in $wanted; do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing Debian packages:$missing (install them with apt-get as root)" >&2
  exit 0
fi
echo "installing:$missing" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update >&2
# shellcheck disable=SC2086
apt-get install -y --no-install-recommends $missing >&2

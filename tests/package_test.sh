#!/bin/sh
# Builds the Debian package from the build tree into a scratch folder and inspects it without
# installing it.
# Usage: package_test.sh BUILD_DIR
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/structfields_*.deb)
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/structfields ./usr/share/man/man1/structfields.1; do
  echo "$contents" | grep -q " $path\$" || { echo "missing $path in $deb" >&2; exit 1; }
done
test "$(dpkg-deb --field "$deb" Package)" = structfields
dpkg-deb --field "$deb" Depends | grep -q 'libc6' || { echo "no libc6 dependency" >&2; exit 1; }
dpkg-deb --field "$deb" Version | grep -q '^1\.0\.0' || { echo "unexpected version" >&2; exit 1; }
echo "$(basename "$deb"): $(dpkg-deb --field "$deb" Depends)"

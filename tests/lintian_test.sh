#!/bin/sh
# The Debian package must pass lintian with no error and no warning. Exits 77 (skipped) where
# lintian is not installed.
# Usage: lintian_test.sh SOURCE_DIR BUILD_DIR VERSION
set -eu
command -v lintian >/dev/null 2>&1 || { echo "lintian not installed" >&2; exit 77; }
src=$1
build=$2
version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

deb=$(sh "$src/tools/build_deb.sh" "$src" "$build" "$version" \
  "structfields maintainers <maintainers@structfields.invalid>" "$out")
status=0
report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
# Run as root, lintian warns about that on its own account; that is no finding on the package.
report=$(printf '%s\n' "$report" | grep -v 'running with root privileges is not recommended' || true)
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
  echo "lintian (status $status):" >&2
  echo "$report" >&2
  exit 1
fi
echo "lintian: $(basename "$deb") clean"

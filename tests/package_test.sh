#!/bin/sh
# Builds the Debian package from the build tree into a scratch folder and inspects it without
# installing it.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR VERSION
set -eu
src=$1
build=$2
version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

deb=$(sh "$src/tools/build_deb.sh" "$src" "$build" "$version" "Test <test@structfields.invalid>" "$out")
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/structfields ./usr/share/man/man1/structfields.1.gz \
  ./usr/share/doc/structfields/copyright ./usr/share/doc/structfields/changelog.gz; do
  echo "$contents" | grep -q " $path\$" || { echo "missing $path in $deb" >&2; exit 1; }
done
# Root's, with the modes a package's files have, all stamped with one time.
if echo "$contents" | grep -v '^[-d]rw[-x]r-[-x]r-[-x] root/root '; then
  echo "files not owned by root or with other modes" >&2
  exit 1
fi
[ "$(echo "$contents" | awk '{ print $4, $5 }' | sort -u | wc -l)" -eq 1 ] ||
  { echo "files stamped with more than one time" >&2; exit 1; }
test "$(dpkg-deb --field "$deb" Package)" = structfields
test "$(dpkg-deb --field "$deb" Version)" = "$version"
test "$(dpkg-deb --field "$deb" Maintainer)" = "Test <test@structfields.invalid>"
dpkg-deb --field "$deb" Depends | grep -q 'libc6 (>= ' || { echo "no libc6 dependency" >&2; exit 1; }
# The manual page's footer carries the same version.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/man/man1/structfields.1.gz | gzip -dc |
  grep -q "^\.TH STRUCTFIELDS 1 [0-9-]* \"structfields $version\"" ||
  { echo "the manual page does not carry version $version" >&2; exit 1; }
echo "$(basename "$deb"): $(dpkg-deb --field "$deb" Depends)"

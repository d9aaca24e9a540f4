#!/bin/sh
# Inspects the Debian packages that tools/build_package.sh made, without installing them: the
# files, their owner, modes and time, the control fields, and lintian's verdict on the whole
# upload, which must hold no error and no warning.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR VERSION [ARCH]   (default: this machine's)
set -eu
src=$1
build=$2
version=$3
arch=${4:-$(dpkg --print-architecture)}
deb=$build/structfields_${version}_$arch.deb
changes=$build/structfields_${version}_$arch.changes
for made in "$deb" "$changes" "$build/structfields-dbgsym_${version}_$arch.deb" \
  "$build/structfields_$version.dsc" "$build/structfields_$version.tar.xz"; do
  [ -f "$made" ] || { echo "missing $made" >&2; exit 1; }
done

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/structfields ./usr/share/man/man1/structfields.1.gz \
  ./usr/share/doc/structfields/copyright ./usr/share/doc/structfields/changelog.gz \
  ./usr/share/doc/structfields/examples/user.txt; do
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
test "$(dpkg-deb --field "$deb" Maintainer)" = "$(sed -n "s/^Maintainer: //p" "$src/debian/control")"
# The C library, and the C++ runtime as a shared library.
for library in libc6 libstdc++6; do
  dpkg-deb --field "$deb" Depends | grep -q "$library (>= " ||
    { echo "no $library dependency" >&2; exit 1; }
done
# The manual page's footer carries the same version.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/man/man1/structfields.1.gz | gzip -dc |
  grep -q "^\.TH STRUCTFIELDS 1 [0-9-]* \"structfields $version\"" ||
  { echo "the manual page does not carry version $version" >&2; exit 1; }

status=0
report=$(lintian --fail-on error,warning "$changes" 2>&1) || status=$?
# Run as root, lintian warns about that on its own account; that is no finding on the package.
report=$(printf '%s\n' "$report" | grep -v 'running with root privileges is not recommended' || true)
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
  echo "lintian (status $status):" >&2
  echo "$report" >&2
  exit 1
fi
echo "$(basename "$changes"): lintian clean; $(basename "$deb"): $(dpkg-deb --field "$deb" Depends)"

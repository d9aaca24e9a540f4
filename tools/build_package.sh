#!/bin/sh
# Builds the Debian packages, source and binary, with dpkg-buildpackage in a copy of the source
# tree under BUILD_DIR/package, so that neither the tree nor its parent folder takes what the build
# leaves, and moves what it makes into BUILD_DIR: the .deb, the -dbgsym .deb, the .dsc, the
# source tarball, the .buildinfo and the .changes. DEB_BUILD_OPTIONS=nocheck skips the suite.
# Usage: build_package.sh SOURCE_DIR BUILD_DIR [DPKG_BUILDPACKAGE_OPTION ...]
set -eu
src=$(cd "$1" && pwd -P)
mkdir -p "$2"
build=$(cd "$2" && pwd -P)
shift 2
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -SVersion)
work=$build/package
tree=$work/structfields-$version
rm -rf "$work"

sh "$src/tools/copy_tree.sh" "$src" "$tree"

(cd "$tree" && dpkg-buildpackage --no-sign "$@" >"$work/build.log" 2>&1) || {
  tail -n 60 "$work/build.log" >&2
  exit 1
}
for made in "$work"/structfields*_"$version"*; do
  mv "$made" "$build/"
done
rm -rf "$work"
ls "$build"/structfields*_"$version"*

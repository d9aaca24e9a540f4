#!/bin/sh
# Builds the Debian packages, source and binary, with dpkg-buildpackage in a copy of the source
# tree under BUILD_DIR/package, so that neither the tree nor its parent folder takes what the build
# leaves, and moves what it makes into BUILD_DIR: the .deb, the -dbgsym .deb, the .dsc, the
# source tarball, the .buildinfo and the .changes. DEB_BUILD_OPTIONS=nocheck skips the suite.
# The stages of the build are shown as they start, on standard output.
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

# The whole log is kept; a line for each stage of the build shows that it is working.
stages='^dpkg-(buildpackage|source|genbuildinfo|genchanges): info: |^   dh_[a-z_]+'
{ (cd "$tree" && dpkg-buildpackage --no-sign "$@") 2>&1 || echo "$?" >"$work/failed"; } |
  tee "$work/build.log" | { grep --line-buffered -E "$stages" || true; }
if [ -e "$work/failed" ]; then
  echo "dpkg-buildpackage failed (status $(cat "$work/failed")):" >&2
  tail -n 60 "$work/build.log" >&2
  exit 1
fi
for made in "$work"/structfields*_"$version"*; do
  mv "$made" "$build/"
done
rm -rf "$work"
ls "$build"/structfields*_"$version"*

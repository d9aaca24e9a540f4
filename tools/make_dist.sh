#!/bin/sh
# Writes the source tarball: the files tracked at HEAD under one folder, structfields-VERSION/,
# stamped with the commit's time and compressed without a name or time of its own.
# Usage: make_dist.sh SOURCE_DIR VERSION OUT_DIR
set -eu
src=$1
version=$2
out=$3
git -C "$src" rev-parse --verify -q HEAD >/dev/null || {
  echo "make dist needs the git repository: it packs the files tracked at HEAD" >&2
  exit 1
}
mkdir -p "$out"
tarball=$out/structfields-$version.tar.gz
git -C "$src" archive --format=tar --prefix="structfields-$version/" HEAD | gzip -9n >"$tarball"
echo "$tarball"

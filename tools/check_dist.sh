#!/bin/sh
# Writes the source tarball, unpacks it outside the repository, where there is no git, and runs
# every test there as in a clone.
# Usage: check_dist.sh [REPOSITORY]
set -eu
repo=$(cd "${1:-.}" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tarball=$(make -C "$repo" -s dist)
tar -xzf "$tarball" -C "$work"
tree=$(ls -d "$work"/structfields-*)
[ "$(ls "$work")" = "$(basename "$tree")" ] || { echo "more than one top folder" >&2; exit 1; }
[ ! -e "$tree/.git" ] || { echo "the tarball holds .git" >&2; exit 1; }
make -C "$tree" test
echo "dist: $(basename "$tarball") unpacks and passes make test"

#!/bin/sh
# Writes the source tarball and unpacks it outside the repository, where there is no git: it must
# hold one folder with the files tracked at HEAD and nothing else, and build, under reprotest's
# variations, the same package byte for byte as the clone did (tools/check_reproducible.sh).
# Usage: check_dist.sh [REPOSITORY [CONTROL_DIR]]   (default: . and build)
set -eu
repo=$(cd "${1:-.}" && pwd -P)
control=$(cd "${2:-$repo/build}" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tarball=$(make -C "$repo" -s dist)
tar -xzf "$tarball" -C "$work"
tree=$(ls -d "$work"/structfields-*)
[ "$(ls "$work")" = "$(basename "$tree")" ] || { echo "more than one top folder" >&2; exit 1; }
[ ! -e "$tree/.git" ] || { echo "the tarball holds .git" >&2; exit 1; }
(cd "$tree" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/files"
git -C "$repo" ls-tree -r --name-only HEAD | LC_ALL=C sort | diff - "$work/files" >&2 ||
  { echo "the tarball's files are not those at HEAD" >&2; exit 1; }
sh "$repo/tools/check_reproducible.sh" "$tree" "$control"
echo "dist: $(basename "$tarball") holds the $(wc -l <"$work/files") files at HEAD and builds the same package"

#!/bin/sh
# Builds the tool at an earlier commit, for the benchmark to run beside this tree's: the commit is
# checked out in a git worktree of its own and built by its own Makefile, as `make` builds it,
# with the flags dpkg-buildflags gives both. Usage: build_base.sh REV DIR; the tool is then
# DIR/build/structfields.
set -eu
rev=$(git rev-parse --verify "$1^{commit}")
dir=$2
if [ -d "$dir/.git" ] || [ -f "$dir/.git" ]; then
  git -C "$dir" checkout --quiet --detach "$rev"
else
  git worktree add --quiet --detach "$dir" "$rev"
fi
make --no-print-directory -C "$dir" build JOBS="${JOBS:-4}" >&2
echo "base $rev: $dir/build/structfields"

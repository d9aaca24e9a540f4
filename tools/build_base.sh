#!/bin/sh
# Builds the tool at an earlier commit, for the benchmark to run beside this tree's: the commit is
# checked out in a git worktree of its own and built the way this tree's Makefile builds its own,
# with the same flags. Usage: build_base.sh REV DIR; the tool is then DIR/build/structfields.
set -eu
rev=$(git rev-parse --verify "$1^{commit}")
dir=$2
if [ -d "$dir/.git" ] || [ -f "$dir/.git" ]; then
  git -C "$dir" checkout --quiet --detach "$rev"
else
  git worktree add --quiet --detach "$dir" "$rev"
fi
# The flags of the Makefile's optimised build, the hardening among them.
export DEB_BUILD_MAINT_OPTIONS="${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS 2>/dev/null) $(dpkg-buildflags --get CPPFLAGS 2>/dev/null)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS 2>/dev/null)" \
  cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir/build" --target structfields -j "${JOBS:-4}"
echo "base $rev: $dir/build/structfields"

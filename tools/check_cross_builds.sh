#!/bin/sh
# Builds the tool for every Debian release architecture with g++ and with clang, warnings as
# errors, and the whole tree (the tests, the benchmark and the fuzz targets) for arm64 and s390x
# (tools/arches.sh); prints a line for each build, and fails if any build does. The whole tree with g++ is what make test-cross builds and runs.
# What the builds need is installed first, as tools/install_deps.sh does.
# Usage: check_cross_builds.sh
set -eu
cd "$(dirname "$0")/.."
. tools/arches.sh
# shellcheck disable=SC2086
sh tools/install_deps.sh cross $release_arches

failed=0
# Builds one way and says how it went; the log of a build that failed is shown.
build() {
  start=$(date +%s)
  log=$(mktemp)
  if sh tools/cross_build.sh "$@" >/dev/null 2>"$log"; then
    result=built
  else
    result=FAILED failed=1
  fi
  printf '%-9s %-8s %-5s %-7s %3d s\n' "$1" "$2" "$3" "$result" $(($(date +%s) - start))
  [ "$result" = built ] || tail -n 40 "$log"
  rm -f "$log"
}

printf '%-9s %-8s %-5s %-7s %s\n' arch compiler what result time
for arch in $release_arches; do
  if printf '%s\n' $tree_arches | grep -qx "$arch"; then
    build "$arch" g++ tree
    build "$arch" clang++ tree
    build "$arch" clang++ fuzz
  else
    build "$arch" g++ tool
    build "$arch" clang++ tool
  fi
done
exit "$failed"

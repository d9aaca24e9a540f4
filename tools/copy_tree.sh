#!/bin/sh
# Copies the source tree as it stands, without what builds leave in it: in a git checkout the
# files git tracks or would track, elsewhere (an unpacked tarball) everything but build/.
# Usage: copy_tree.sh SOURCE_DIR DESTINATION
set -eu
src=$(cd "$1" && pwd -P)
mkdir -p "$2"
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard) |
    (cd "$src" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    (cd "$src" && xargs -0 cp -P --parents -t "$(cd "$2" && pwd -P)")
else
  (cd "$src" && tar --exclude=./build -cf - .) | tar -xf - -C "$2"
fi

#!/bin/sh
# Checks that no #include runs back up between the code's rooms: a file includes from its own
# room or from a room below it. From the bottom up: types/ and vectors/, utils/, then the rooms
# of cmd/; a unit test beside its code may also include tests/. Prints each arrow that breaks this, and fails.
# Usage: check_rooms.sh [REPOSITORY]   (default: .)
set -eu
cd "${1:-.}"
git ls-files 'cmd/*' 'types/*' 'utils/*' 'vectors/*' | grep -E '\.(cpp|hpp)$' | while read -r file; do
  sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | sed "s|^|$file |"
done | awk '
  # The rooms each room may include from, besides its own.
  BEGIN {
    below["cmd/io"] = ""
    below["cmd/read"] = "cmd/io"
    below["cmd/write"] = "cmd/io"
    below["cmd/struct_lines"] = "cmd/read cmd/io"
    below["cmd/report"] = "cmd/write cmd/io"
    below["cmd"] = "cmd/report cmd/write cmd/struct_lines cmd/read cmd/io"
    below["types"] = ""
    below["vectors"] = ""
    below["utils"] = "types vectors"
  }
  function room(path, parts) {
    split(path, parts, "/")
    return parts[1] == "cmd" && parts[3] != "" ? "cmd/" parts[2] : parts[1]
  }
  {
    from = room($1)
    to = room($2)
    allowed = " " from " " below[from] " "
    if (from ~ /^cmd/) allowed = allowed "types vectors utils "
    if ($1 ~ /_test\.cpp$/) allowed = allowed "tests "
    if (index(allowed, " " to " ") == 0) {
      print $1 " includes " $2 ", from " to ", above or beside " from
      broken = 1
    }
  }
  END { exit broken }
'

#!/bin/sh
# An object built for a CPU wider than the baseline defines no code but its own: every function
# it defines for the linker names the kind of lanes it is built for. A copy of any other inline
# function, built for the wider CPU, could be linked in place of the one that every CPU runs.
# Usage: own_code_test.sh NM KIND OBJECT
set -eu
nm=$1 kind=$2 object=$3
defined=$("$nm" -C -g --defined-only "$object" | awk '$2 ~ /^[TWi]$/ { $1 = ""; $2 = ""; print }')
[ -n "$defined" ] || { echo "$object defines no code" >&2; exit 1; }
foreign=$(printf '%s\n' "$defined" | grep -v -- "$kind" || true)
if [ -n "$foreign" ]; then
  printf '%s defines code that is not its own:\n%s\n' "$object" "$foreign" >&2
  exit 1
fi

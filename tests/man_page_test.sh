#!/bin/sh
# The manual page must be lint-clean. Exits 77 (skipped) where mandoc is not installed.
# Usage: man_page_test.sh PAGE
set -eu
command -v mandoc >/dev/null 2>&1 || { echo "mandoc not installed" >&2; exit 77; }
report=$(mandoc -Tlint -Wall "$1" 2>&1) || true
if [ -n "$report" ]; then
  echo "$report" >&2
  exit 1
fi

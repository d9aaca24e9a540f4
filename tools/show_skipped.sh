#!/bin/sh
# Prints the tests that CTest's last run in BUILD_DIR skipped, a line for each reason they gave.
# Usage: show_skipped.sh BUILD_DIR
set -eu
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
# GoogleTest writes "FILE:LINE: Skipped" and the reason on the line after it.
awk '/: Skipped$/ { getline reason; count[reason]++ }
     END { for (reason in count) printf "skipped %d tests: %s\n", count[reason], reason }' "$log" |
  sort

#!/bin/sh
# Counts the instructions that a program built for the Debian architecture ARCH executes, under
# qemu-user: one instruction a translation block (-singlestep), each block logged as it runs
# (-d exec,nochain), the log's lines that start with Trace counted as they come. The count is
# exact and does not drift with the machine's load; it goes to COUNT_FILE. The program's own
# standard streams and status are its own.
# Usage: count_instructions.sh ARCH COUNT_FILE PROGRAM [ARGUMENT ...]
set -eu
arch=$1 count=$2
shift 2
emulator=$(sh "$(dirname "$0")/emulator.sh" "$arch" | tail -n +2 | tr '\n' ' ')
log=$(mktemp -u)
mkfifo "$log"
trap 'rm -f "$log"' EXIT
grep -c '^Trace' <"$log" >"$count" &
counter=$!
status=0
# shellcheck disable=SC2086
$emulator -singlestep -d exec,nochain -D "$log" "$@" || status=$?
wait "$counter" || true
exit "$status"

#!/bin/sh
# Builds the Debian package twice with reprotest, the Reproducible Builds project's tool, the
# second time with its variations (time, build path, umask, locale, timezone, environment, CPU
# count, file order, kernel, host and domain names ...), and fails unless the two are the same
# byte for byte; on a failure, diffoscope's report of what differs. The user and group are left
# alike: varying them needs a second account to build with. The builds skip the suite.
# Usage: check_reproducible.sh [REPOSITORY]
set -eu
repo=$(cd "${1:-.}" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sh "$repo/tools/copy_tree.sh" "$repo" "$work/structfields"
status=0
reprotest --vary=-user_group --store-dir="$work/out" \
  -c 'DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --no-sign -b -Pnocheck' \
  "$work/structfields" '../*.deb' -- null >"$work/reprotest.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "reprotest (status $status):" >&2
  if [ -s "$work/out/experiment-1.diffoscope.out" ]; then
    cat "$work/out/experiment-1.diffoscope.out" >&2
  else
    tail -n 40 "$work/reprotest.log" >&2
  fi
  exit 1
fi
echo "reproducible under reprotest's variations:"
sed 's|  \./\.\./|  |' "$work/out/SHA256SUMS"

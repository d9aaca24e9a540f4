#!/bin/sh
# Builds the Debian package from a source tree with reprotest, the Reproducible Builds project's
# tool, under its variations (time, build path, umask, locale, time zone, environment, CPU count,
# file order, kernel, home, host and domain names), and fails unless it is the same byte for byte
# as the package make package built, the control; on a failure, diffoscope's report of what
# differs, or the lines of reprotest's log that say why it could not build. The user and group
# are left alike: varying them needs a second account to build with. The build skips the suite.
# Usage: check_reproducible.sh [SOURCE_TREE [CONTROL_DIR]]   (default: . and build)
set -eu
tree=$(cd "${1:-.}" && pwd -P)
control=$(cd "${2:-build}" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -SVersion)
arch=$(dpkg --print-architecture)
# The control's artifacts, laid out as reprotest stores a build of its own.
mkdir -p "$work/control/source-root"
for deb in "structfields_${version}_$arch.deb" "structfields-dbgsym_${version}_$arch.deb"; do
  cp "$control/$deb" "$work/control/" || { echo "no $deb in $control: make package first" >&2; exit 1; }
done
sh "$tree/tools/copy_tree.sh" "$tree" "$work/structfields"

status=0
reprotest --vary=-user_group --store-dir="$work/out" --control-build="$work/control" \
  -c 'DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --no-sign -b -Pnocheck' \
  "$work/structfields" '../*.deb' -- null >"$work/reprotest.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "reprotest (status $status):" >&2
  if [ -s "$work/out/experiment-1.diffoscope.out" ]; then
    cat "$work/out/experiment-1.diffoscope.out" >&2
  else
    # The log ends with reprotest's clean-up; the cause stands earlier, in a line of its own.
    grep -iE 'error|fail|denied|not permitted|cannot|no such|not found' "$work/reprotest.log" |
      head -n 20 >&2 || true
    echo "the end of reprotest's log:" >&2
    tail -n 15 "$work/reprotest.log" >&2
  fi
  exit 1
fi
echo "reproducible under reprotest's variations:"
sed 's|  \./\.\./|  |' "$work/out/SHA256SUMS"

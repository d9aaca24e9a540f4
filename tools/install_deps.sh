#!/bin/sh
# Installs the Debian packages a step of the build needs and this machine lacks. The build's own
# are debian/control's Build-Depends, the one list of them: those of the tests stand under the
# nocheck build profile. The tools that only check the work are listed here.
# Usage: install_deps.sh build|test|package|all
#   build:   Build-Depends without those of the tests
#   test:    all of Build-Depends
#   package: those, and lintian, which checks the package
#   all:     those, the lint tools, the package checks and the fresh-machine check CI runs
# As root what is missing is installed with apt-get. Any other user gets, on standard error, the
# one command that installs it, to paste as it stands, and the status 1: nothing is built without
# it. Without dpkg-dev, which reads Build-Depends, that command installs dpkg-dev first.
set -eu
cd "$(dirname "$0")/.."
# apt-get and the packages' scripts must not read the answers piped to make run.
exec </dev/null

checks="lintian"
tools="$checks clang-format clang-tidy autopkgtest reprotest diffoscope-minimal faketime disorderfs"
tools="$tools mmdebstrap"
case "${1:-}" in
  build) profiles=nocheck extra="" ;;
  test) profiles="" extra="" ;;
  package) profiles="" extra=$checks ;;
  all) profiles="" extra=$tools ;;
  *) echo "usage: $0 build|test|package|all" >&2; exit 2 ;;
esac

command -v dpkg >/dev/null 2>&1 || exit 0
# Installed, not only known: a package removed but for its configuration is known to dpkg too.
installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# The names apt-get install takes, from dpkg-checkbuilddeps' list: no versions, architectures or
# profiles, the first of alternatives, and debhelper for debhelper-compat, a virtual package.
plain_names() {
  sed -e 's/([^)]*)//g; s/\[[^]]*\]//g; s/<[^>]*>//g; s/ *| *[^ ]*//g; s/:[a-z]*//g' |
    tr -s ' ' '\n' | sed 's/^debhelper-compat$/debhelper/' | grep . | tr '\n' ' ' | sed 's/ $//'
}

missing=""
for package in dpkg-dev $extra; do
  installed "$package" || missing="$missing $package"
done
unmet=""
if installed dpkg-dev; then
  status=0
  report=$(dpkg-checkbuilddeps ${profiles:+-P"$profiles"} 2>&1) || status=$?
  unmet=$(printf '%s\n' "$report" | sed -n 's/.*Unmet build dependencies: //p' | plain_names)
  if [ "$status" -ne 0 ] && [ -z "$unmet" ]; then
    printf '%s\n' "$report" >&2
    exit 1
  fi
fi
[ -n "$missing$unmet" ] || exit 0

if [ "$(id -u)" -ne 0 ]; then
  if installed dpkg-dev; then
    echo "missing Debian packages; install them as root, then try again:" >&2
  else
    echo "missing dpkg-dev, which reads the rest of the packages from debian/control; install it" \
      "as root, then try again:" >&2
  fi
  echo "sudo apt-get install$missing${unmet:+ $unmet}" >&2
  exit 1
fi
echo "installing:$missing${unmet:+ $unmet}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get -q update >&2
# shellcheck disable=SC2086
[ -z "$missing" ] || apt-get -q install -y --no-install-recommends $missing >&2
apt-get -q build-dep -y --no-install-recommends ${profiles:+-P"$profiles"} ./ >&2

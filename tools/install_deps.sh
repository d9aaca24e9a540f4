#!/bin/sh
# Installs the Debian packages a step of the build needs and this machine lacks. The build's own
# are debian/control's Build-Depends, the one list of them: those of the tests stand under the
# nocheck build profile. The tools that only check the work are listed here.
# Usage: install_deps.sh build|test|package|all
#   build:   Build-Depends without those of the tests
#   test:    all of Build-Depends
#   package: those, and lintian, which checks the package
#   all:     those, the lint tools and the package checks CI runs
# As root what is missing is installed with apt-get; otherwise it is only named.
set -eu
cd "$(dirname "$0")/.."

checks="lintian"
tools="$checks clang-format clang-tidy autopkgtest reprotest diffoscope-minimal faketime disorderfs"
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
missing=""
# dpkg-checkbuilddeps, which reads Build-Depends, comes with dpkg-dev.
for package in dpkg-dev $extra; do
  installed "$package" || missing="$missing $package"
done
unmet=""
if command -v dpkg-checkbuilddeps >/dev/null 2>&1; then
  unmet=$(dpkg-checkbuilddeps ${profiles:+-P"$profiles"} 2>&1 | sed -n 's/.*Unmet build dependencies: //p')
else
  unmet="(Build-Depends)"
fi
[ -n "$missing$unmet" ] || exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing Debian packages:$missing $unmet (install them with apt-get as root)" >&2
  exit 0
fi
echo "installing:$missing $unmet" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update >&2
# shellcheck disable=SC2086
[ -z "$missing" ] || apt-get install -y --no-install-recommends $missing >&2
apt-get build-dep -y --no-install-recommends ${profiles:+-P"$profiles"} ./ >&2

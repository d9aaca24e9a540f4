#!/bin/sh
# Installs the Debian packages a step of the build needs and this machine lacks. The build's own
# are debian/control's Build-Depends, the one list of them: those of the tests stand under the
# nocheck build profile. The tools that only check the work, and those that build for other
# architectures, are listed here.
# Usage: install_deps.sh build|test|lint|package|all
#        install_deps.sh cross ARCH... | package-cross ARCH
#   build:   Build-Depends without those of the tests
#   test:    all of Build-Depends
#   lint:    those, clang-format and clang-tidy
#   package: those, and lintian, which checks the package
#   all:     those, the lint tools, the package checks, the fresh-machine check and the cross
#            builds that CI runs (tools/arches.sh)
#   cross:   all of Build-Depends, the cross compilers for the Debian architectures ARCH...,
#            qemu-user to run what they build, and GoogleTest's sources to build for them
#   package-cross: what dpkg-buildpackage --host-arch ARCH needs, with ARCH added to dpkg's
#                  architectures for the target's C library, and lintian
# As root what is missing is installed with apt-get. Any other user gets, on standard error, the
# one command that installs it, to paste as it stands, and the status 1: nothing is built without
# it. Without dpkg-dev, which reads Build-Depends, that command installs dpkg-dev first.
set -eu
cd "$(dirname "$0")/.."
# apt-get and the packages' scripts must not read the answers piped to make run.
exec </dev/null

checks="lintian"
linters="clang-format clang-tidy"
tools="$checks $linters autopkgtest reprotest diffoscope-minimal faketime disorderfs"
tools="$tools mmdebstrap"
usage="usage: $0 build|test|lint|package|all, $0 cross ARCH... or $0 package-cross ARCH"
mode=${1:-}
[ $# -eq 0 ] || shift
case "$mode" in
  build | test | lint | package | all) [ $# -eq 0 ] || { echo "$usage" >&2; exit 2; } ;;
  cross) [ $# -gt 0 ] || { echo "$usage" >&2; exit 2; } ;;
  package-cross) [ $# -eq 1 ] || { echo "$usage" >&2; exit 2; } ;;
  *) echo "$usage" >&2; exit 2 ;;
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

# The GNU triple of a Debian architecture, as package names write it; a name dpkg does not know
# ends the run.
triple() {
  dpkg-architecture -a"$1" -qDEB_HOST_GNU_TYPE 2>/dev/null | tr _ - | grep . ||
    { echo "$1 is no Debian architecture that dpkg knows" >&2; exit 2; }
}
# The C and C++ compilers for each architecture: the cross ones, or this machine's for its own.
compilers() {
  for arch in "$@"; do
    if [ "$arch" = "$(dpkg --print-architecture)" ]; then
      echo "g++ gcc"
    else
      triple=$(triple "$arch")
      echo "g++-$triple gcc-$triple"
    fi
  done
}
cross_tools() { echo "$(compilers "$@") qemu-user-static googletest"; }
# The target's own C and C++ libraries, besides the cross compiler's copies: the package's
# dependencies are read from them.
cross_package_tools() { echo "crossbuild-essential-$1 libc6-dev:$1 libstdc++-12-dev:$1"; }

# What the mode needs besides Build-Depends, the architecture whose Build-Depends it checks, and
# the architectures whose own packages it installs. The lists of other architectures are known
# only with dpkg-dev, which comes first.
profiles="" extra="" host_arch="" foreign="" later=""
case "$mode" in
  build) profiles=nocheck ;;
  lint) extra=$linters ;;
  package) extra=$checks ;;
  all) extra=$tools ;;
esac
if ! installed dpkg-dev; then
  case "$mode" in cross | package-cross | all) later=yes ;; esac
else
  . tools/arches.sh
  package_arch=${tree_arches%% *}
  case "$mode" in
    # CI's package for another architecture is checked against that architecture's
    # Build-Depends by make package-cross, which installs what they need.
    all)
      # shellcheck disable=SC2086
      extra="$extra $(cross_tools $release_arches) $(cross_package_tools "$package_arch")"
      foreign=$package_arch
      ;;
    cross) extra=$(cross_tools "$@") ;;
    package-cross)
      triple "$1" >/dev/null
      extra="$checks $(cross_package_tools "$1")" host_arch=$1 profiles=cross,nocheck foreign=$1
      ;;
  esac
fi
# Those dpkg is yet to be told of; this machine's own needs no telling.
unknown=""
for arch in $foreign; do
  [ "$arch" = "$(dpkg --print-architecture)" ] && continue
  dpkg --print-foreign-architectures | grep -qx "$arch" || unknown="$unknown $arch"
done

missing=""
for package in dpkg-dev $extra; do
  installed "$package" || missing="$missing $package"
done
unmet=""
if installed dpkg-dev; then
  status=0
  report=$(dpkg-checkbuilddeps ${host_arch:+-a"$host_arch"} ${profiles:+-P"$profiles"} 2>&1) ||
    status=$?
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
  # The line works as pasted where it is printed: through sudo where this machine has it, and
  # as root's own command where it has not. A fresh root's package lists are empty until the
  # update.
  as_root=""
  command -v sudo >/dev/null 2>&1 && as_root="sudo "
  adding=""
  for arch in $unknown; do adding="${adding}${as_root}dpkg --add-architecture $arch && "; done
  echo "${adding}${as_root}apt-get update && ${as_root}apt-get install$missing${unmet:+ $unmet}" >&2
  exit 1
fi
echo "installing:$missing${unmet:+ $unmet}" >&2
export DEBIAN_FRONTEND=noninteractive
for arch in $unknown; do dpkg --add-architecture "$arch"; done
apt-get -q update >&2
# shellcheck disable=SC2086
[ -z "$missing" ] || apt-get -q install -y --no-install-recommends $missing >&2
apt-get -q build-dep -y --no-install-recommends ${host_arch:+-a"$host_arch"} \
  ${profiles:+-P"$profiles"} ./ >&2
# The lists that dpkg-dev makes were left for later without it: with it installed now, they are.
[ -z "$later" ] || exec sh "$0" "$mode" "$@"

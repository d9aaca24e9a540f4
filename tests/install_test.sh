#!/bin/sh
# Installs the build tree into a staging folder and checks what lands where.
# Usage: install_test.sh BUILD_DIR [EMULATOR...]
# The installed tool runs under EMULATOR where one is given, built for another CPU.
set -eu
build=$1
shift
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /opt/sf >/dev/null
test -x "$stage/opt/sf/bin/structfields"
test -f "$stage/opt/sf/share/man/man1/structfields.1"
listing=$(printf 'User examples/user.txt\n' | "$@" "$stage/opt/sf/bin/structfields" | tail -n 1)
[ "$listing" = "$(cat examples/user.listing)" ] || {
  echo "installed tool printed: $listing" >&2
  exit 1
}
echo "installed: $(cd "$stage" && find . -type f | sort | tr '\n' ' ')"

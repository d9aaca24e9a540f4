#!/bin/sh
# Builds the Debian package in two clones of HEAD, at two paths and two times, and fails unless
# the two are the same byte for byte.
# Usage: check_reproducible.sh [REPOSITORY]
set -eu
repo=$(cd "${1:-.}" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A build's own output is shown only when it fails.
build() {
  git clone -q "$repo" "$1"
  make -C "$1" -s package >"$1.log" 2>&1 || { cat "$1.log" >&2; exit 1; }
}
build "$work/first/structfields"
sleep 2
build "$work/second/another-name"
first=$(ls "$work"/first/structfields/build/structfields_*.deb)
second=$(ls "$work"/second/another-name/build/structfields_*.deb)
if ! cmp -s "$first" "$second"; then
  echo "the two packages differ:" >&2
  cmp "$first" "$second" >&2 || true
  exit 1
fi
echo "reproducible: $(sha256sum "$first" | cut -d' ' -f1)  $(basename "$first")"

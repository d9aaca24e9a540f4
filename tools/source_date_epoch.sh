#!/bin/sh
# Prints the time a release build stamps on what it makes, in seconds since 1970: the one the
# environment gives as SOURCE_DATE_EPOCH, else the last commit's, else (outside git, as in a
# source tarball) the date of the changelog's latest entry.
# Usage: source_date_epoch.sh SOURCE_DIR
set -eu
src=$1
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
elif [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$src" && pwd -P)" ]; then
  git -C "$src" log -1 --format=%ct
else
  dpkg-parsechangelog -l "$src/packaging/changelog" -STimestamp
fi

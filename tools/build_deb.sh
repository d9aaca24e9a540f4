#!/bin/sh
# Builds the Debian package from a built tree, reproducibly: the same commit gives the same .deb,
# byte for byte, wherever and whenever it is built. Every file gets the same time, root as its
# owner and a fixed mode, and dpkg-deb writes the members in a fixed order.
# Usage: build_deb.sh SOURCE_DIR BUILD_DIR VERSION MAINTAINER OUT_DIR
set -eu
src=$1
build=$2
version=$3
maintainer=$4
out=$5

epoch=$(sh "$src/tools/source_date_epoch.sh" "$src")
export SOURCE_DATE_EPOCH="$epoch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Where dpkg-shlibdeps looks for a package's files, beside the control file it wants to read.
stage=$work/debian/structfields

DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
doc=$stage/usr/share/doc/structfields
mkdir -p "$doc"
cp "$src/packaging/copyright" "$doc/copyright"
gzip -9n <"$src/packaging/changelog" >"$doc/changelog.gz"
gzip -9nf "$stage/usr/share/man/man1/structfields.1"

# The libraries the tool needs, as dpkg-shlibdeps names them: it finds the package's files by
# their DEBIAN folder, and wants a control file beside them.
mkdir "$stage/DEBIAN"
printf 'Source: structfields\n\nPackage: structfields\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O "$stage/usr/bin/structfields" |
  sed -n 's/^shlibs:Depends=//p')

# As dpkg-gencontrol counts it: a KiB for each started KiB of a file, and one for each folder.
installed_size=$(find "$stage/usr" \( -type f -printf '%s\n' \) -o \( -type d -printf 'd\n' \) |
  awk '$1 == "d" { total += 1; next } { total += int(($1 + 1023) / 1024) } END { print total }')

(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
# A maintainer's name may hold what sed would read in a replacement.
maintainer=$(printf '%s' "$maintainer" | sed 's/[&|\\]/\\&/g')
sed -e "s|@VERSION@|$version|" -e "s|@ARCHITECTURE@|$(dpkg --print-architecture)|" \
  -e "s|@MAINTAINER@|$maintainer|" -e "s|@INSTALLED_SIZE@|$installed_size|" \
  -e "s|@DEPENDS@|$depends|" "$src/packaging/control.in" >"$stage/DEBIAN/control"

find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/bin/structfields"
find "$stage" -exec touch -h -d "@$epoch" {} +

mkdir -p "$out"
deb=$out/structfields_${version}_$(dpkg --print-architecture).deb
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$stage" "$deb" >/dev/null
echo "$deb"

#!/bin/sh
# Prints the command that runs a program built for the Debian architecture ARCH on this machine,
# one word a line: qemu-user for the CPU, with the target's C library from the cross compiler's
# folder, looked for there before the cache of this machine's loader, whose own 32-bit x86
# libraries would otherwise serve an i386 program. The GNU triple comes first, on a line of its
# own.
# Usage: emulator.sh ARCH
set -eu
triple=$(dpkg-architecture -a"$1" -qDEB_HOST_GNU_TYPE 2>/dev/null) ||
  { echo "$1 is no Debian architecture that dpkg knows" >&2; exit 2; }
# qemu names its CPUs as GNU does, but for these two.
cpu=$(dpkg-architecture -a"$1" -qDEB_HOST_GNU_CPU 2>/dev/null | sed 's/^i[3-6]86$/i386/; s/^powerpc64le$/ppc64le/')
# On amd64 the CPU is x86-64's first, whose vectors are SSE2 alone, where qemu's own has AVX2:
# runs on this machine take AVX2's build of the search where its CPU has it, and these the
# baseline's.
model=""
[ "$1" != amd64 ] || model="-cpu qemu64"
# shellcheck disable=SC2086
printf '%s\n' "$triple" "qemu-$cpu-static" $model -L "/usr/$triple" -E "LD_LIBRARY_PATH=/usr/$triple/lib"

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
printf '%s\n' "$triple" "qemu-$cpu-static" -L "/usr/$triple" -E "LD_LIBRARY_PATH=/usr/$triple/lib"

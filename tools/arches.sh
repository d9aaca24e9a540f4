# The Debian release architectures, which the cross builds cover, and the two whose whole tree
# they build and test, a little-endian CPU and the big-endian one; CI cross-builds the package
# for the first of those. Read by the scripts that build for them.
release_arches="amd64 arm64 armel armhf i386 mips64el ppc64el riscv64 s390x"
tree_arches="arm64 s390x"
# The suite runs under qemu-user for those and for amd64, on a CPU without AVX2 (tools/emulator.sh).
suite_arches="$tree_arches amd64"

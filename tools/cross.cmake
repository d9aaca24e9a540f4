# A build for another Debian architecture, with Debian's cross compilers, whose programs run under
# qemu-user. STRUCTFIELDS_ARCH names the architecture as dpkg does (arm64, s390x, ...), and
# STRUCTFIELDS_CROSS_CXX the compiler: g++, the default, or clang++. The programs find the target's
# C library under /usr/TRIPLE, where the cross packages put it, so the machine needs no foreign
# architecture of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STRUCTFIELDS_ARCH STRUCTFIELDS_CROSS_CXX)

# Each architecture's GNU triple and qemu-user's name for its CPU.
set(crossTriple_amd64 x86_64-linux-gnu)
set(crossQemu_amd64 x86_64)
set(crossTriple_arm64 aarch64-linux-gnu)
set(crossQemu_arm64 aarch64)
set(crossTriple_armel arm-linux-gnueabi)
set(crossQemu_armel arm)
set(crossTriple_armhf arm-linux-gnueabihf)
set(crossQemu_armhf arm)
set(crossTriple_i386 i686-linux-gnu)
set(crossQemu_i386 i386)
set(crossTriple_mips64el mips64el-linux-gnuabi64)
set(crossQemu_mips64el mips64el)
set(crossTriple_ppc64el powerpc64le-linux-gnu)
set(crossQemu_ppc64el ppc64le)
set(crossTriple_riscv64 riscv64-linux-gnu)
set(crossQemu_riscv64 riscv64)
set(crossTriple_s390x s390x-linux-gnu)
set(crossQemu_s390x s390x)

set(triple ${crossTriple_${STRUCTFIELDS_ARCH}})
if(NOT triple)
  message(FATAL_ERROR "STRUCTFIELDS_ARCH is \"${STRUCTFIELDS_ARCH}\": give one of amd64 arm64 "
                      "armel armhf i386 mips64el ppc64el riscv64 s390x")
endif()

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${triple})
# The C compiler too, for GoogleTest's build, which asks for one.
if(STRUCTFIELDS_CROSS_CXX STREQUAL "clang++")
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER_TARGET ${triple})
  set(CMAKE_C_COMPILER_TARGET ${triple})
else()
  set(CMAKE_CXX_COMPILER ${triple}-g++)
  set(CMAKE_C_COMPILER ${triple}-gcc)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's libraries are looked for in the cross compiler's folder before the cache of this
# machine's loader, whose own 32-bit x86 libraries would otherwise serve an i386 program.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${crossQemu_${STRUCTFIELDS_ARCH}}-static -L /usr/${triple}
    -E LD_LIBRARY_PATH=/usr/${triple}/lib)

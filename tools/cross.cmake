# A build for another Debian architecture, with Debian's cross compilers, whose programs run under
# qemu-user (tools/emulator.sh). STRUCTFIELDS_ARCH names the architecture as dpkg does (arm64,
# s390x, ...), and STRUCTFIELDS_CROSS_CXX the compiler: g++, the default, or clang++. The programs
# find the target's C library under /usr/TRIPLE, where the cross packages put it, so the machine
# needs no foreign architecture of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STRUCTFIELDS_ARCH STRUCTFIELDS_CROSS_CXX)

execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/emulator.sh "${STRUCTFIELDS_ARCH}"
                OUTPUT_VARIABLE emulator ERROR_VARIABLE why RESULT_VARIABLE failed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed)
  message(FATAL_ERROR "STRUCTFIELDS_ARCH is \"${STRUCTFIELDS_ARCH}\": ${why}")
endif()
string(REPLACE "\n" ";" emulator "${emulator}")
list(POP_FRONT emulator triple)

# The cross compiler, whose headers and libraries clang takes too, and the emulator; where one is
# missing the build stops here with the command that installs it (make's cross targets run
# tools/install_deps.sh first).
list(GET emulator 0 qemu)
set(missing "")
foreach(pair "${triple}-g++:g++-${triple}" "${qemu}:qemu-user-static")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 program)
  list(GET pair 1 package)
  find_program(found ${program} NO_CACHE)
  if(NOT found)
    string(APPEND missing " ${package}")
  endif()
endforeach()
if(missing)
  # Through sudo where this machine has it, as root's own command where it has not.
  find_program(sudo sudo NO_CACHE)
  set(as_root "")
  if(sudo)
    set(as_root "sudo ")
  endif()
  message(FATAL_ERROR "a build for ${STRUCTFIELDS_ARCH} needs Debian's${missing}; install with:\n"
                      "${as_root}apt-get update && ${as_root}apt-get install${missing}")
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

set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator})

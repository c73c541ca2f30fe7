# Cross-compiling norv.exe for 64-bit Windows on Debian, with g++-mingw-w64-x86-64. norv has one
# thread, but GoogleTest needs std::mutex, which GCC 12's win32 thread model lacks, so the
# compilers are the posix-threads ones (winpthread is linked in statically like the rest).
# Programs built here (the packer during the build, the unit tests) run under wine, through
# scripts/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# GoogleTest for the target is found under the folders given in CMAKE_FIND_ROOT_PATH on the
# command line (scripts/build-windows builds it into one).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program static: the C++ runtime, libgcc and winpthread linked in, so that norv.exe and
# the test programs need no DLL beyond the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run)

# Shared by the Linux cross toolchain files: Debian's cross compiler for NORV_TARGET_TRIPLE
# (package g++-TRIPLE), its libraries in /usr/TRIPLE, and qemu-user to run what is built for
# the target: the packer during the build, the tests under CTest. Packages of the target that
# Debian's cross toolchain does not carry (GoogleTest, libvterm) are found under the folders
# given in CMAKE_FIND_ROOT_PATH on the command line (scripts/test-cross makes one).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${NORV_TARGET_TRIPLE}-g++)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${NORV_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator by its full path: the whole-program tests exec it themselves. -L points the
# target's dynamic loader at the target's libraries.
find_program(NORV_QEMU NAMES qemu-${CMAKE_SYSTEM_PROCESSOR} qemu-${CMAKE_SYSTEM_PROCESSOR}-static
             NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NORV_QEMU} -L /usr/${NORV_TARGET_TRIPLE})

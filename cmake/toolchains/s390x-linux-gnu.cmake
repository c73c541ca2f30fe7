# Cross build for IBM Z (64-bit, big-endian) Linux with Debian's g++-s390x-linux-gnu, run
# under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(NORV_TARGET_TRIPLE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

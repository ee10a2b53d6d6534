# IBM Z Linux (big-endian, 128-bit IEEE long double): Debian's
# g++-s390x-linux-gnu, tests run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TRUBA_CROSS_TRIPLET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-cross.cmake)

# 64-bit ARM Linux (little-endian, 128-bit IEEE long double): Debian's
# g++-aarch64-linux-gnu, tests run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TRUBA_CROSS_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux-cross.cmake)

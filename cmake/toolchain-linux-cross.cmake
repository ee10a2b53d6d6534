# Cross-compiling for Linux on another processor with Debian's cross GCC
# (g++-<triplet>). Included by toolchain-aarch64.cmake and toolchain-s390x.cmake,
# which name the processor and the triplet.
#
# Programs are linked statically, so qemu-user runs them without the target's
# C library in a sysroot; ctest starts them through qemu-<processor>.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER   ${TRUBA_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TRUBA_CROSS_TRIPLET}-g++)
set(CMAKE_AR           /usr/bin/${TRUBA_CROSS_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${TRUBA_CROSS_TRIPLET}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP        /usr/bin/${TRUBA_CROSS_TRIPLET}-strip CACHE FILEPATH "")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Only the target's own libraries: the host's Boost, Qt and GoogleTest are not
# for this processor.
set(CMAKE_FIND_ROOT_PATH /usr/${TRUBA_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TRUBA_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR})
if(TRUBA_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TRUBA_QEMU})
endif()

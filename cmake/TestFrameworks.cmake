# Sets truba_tests and truba_benchmarks: the options, narrowed to what the
# installed frameworks allow. The cached options stay as the user set them,
# so installing GoogleTest later and configuring again turns the tests on.
set(truba_tests ${TRUBA_BUILD_TESTS})
set(truba_benchmarks ${TRUBA_BUILD_BENCHMARKS})
set(truba_missing "")

# Turns ${flag} off, and notes ${what}, when package ${package} is missing.
macro(truba_need_framework flag package what)
    if(${flag})
        find_package(${package} QUIET)
        if(NOT ${package}_FOUND)
            set(${flag} OFF)
            list(APPEND truba_missing "${what}")
        endif()
    endif()
endmacro()

if(CMAKE_CROSSCOMPILING)
    # GoogleTest is built from Debian's sources with the cross toolchain.
    if(truba_tests AND NOT EXISTS /usr/src/googletest/CMakeLists.txt)
        set(truba_tests OFF)
        list(APPEND truba_missing "GoogleTest sources (tests)")
    endif()
else()
    truba_need_framework(truba_tests GTest "GoogleTest (tests)")
endif()
truba_need_framework(truba_benchmarks benchmark "Google Benchmark (benchmarks)")

if(truba_missing)
    list(JOIN truba_missing " and " truba_missing)
    message(STATUS "Not found: ${truba_missing}; building without them "
        "(tools/deps.sh test installs them)")
endif()

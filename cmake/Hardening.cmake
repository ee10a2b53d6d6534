# The usual hardening of a distribution build: stack protector, fortified
# libc calls, full RELRO with immediate binding. ELF targets only; fortify
# needs the optimiser and hides faults from the sanitizers, so Debug, the
# sanitizer and the fuzzing builds go without it.
option(TRUBA_HARDENING "Build with the usual distribution hardening flags" ON)

if(TRUBA_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
        AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
    add_compile_options(-fstack-protector-strong -fstack-clash-protection)
    if(NOT TRUBA_SANITIZE AND NOT TRUBA_BUILD_FUZZERS)
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    endif()
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

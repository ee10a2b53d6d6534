# The compiler warnings every target of the project builds with: each target
# links truba_warnings (PRIVATE), so no CMakeLists.txt sets flags of its own.
add_library(truba_warnings INTERFACE)
# A switch over an enum must name every value: a new pipe type or control
# without its case fails the build rather than falling through at run time.
target_compile_options(truba_warnings INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Werror=switch>)

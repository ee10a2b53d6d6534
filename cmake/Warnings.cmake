# The compiler warnings every target of the project builds with: each target
# links truba_warnings (PRIVATE), so no CMakeLists.txt sets flags of its own.
add_library(truba_warnings INTERFACE)
# A switch over an enum must name every value, even with a default: a new pipe
# type, control or column without its case fails the build rather than falling
# into the default at run time. A name that hides another of the same name is
# an error too: the reader would take one for the other.
target_compile_options(truba_warnings INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Werror=switch
        -Werror=switch-enum -Werror=shadow>)

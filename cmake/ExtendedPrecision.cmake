# Masses are computed in the x87 80-bit extended format; refuse any compiler
# whose long double is something else (MSVC's 64-bit double, ARM's 128-bit quad).
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64, "");
static_assert(std::numeric_limits<long double>::max_exponent == 16384, "");
int main() { return 0; }
]] TRUBA_HAS_X87_EXTENDED)
if(NOT TRUBA_HAS_X87_EXTENDED)
    message(FATAL_ERROR
        "This compiler's long double is not the 80-bit x87 extended format. "
        "Build with GCC or Clang (MinGW on Windows) for x86 or x86-64.")
endif()

#pragma once

#include <cfloat>
#include <limits>

// Every size, density and mass is an x87 80-bit extended number: results must
// match digit for digit on every build, so other long double formats are refused.
static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
    "long double must be the 80-bit x87 extended format (GCC or Clang on x86/x86-64)");

using Extended = long double;

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "number/extended.h"

namespace truba::number {

// Exact conversions between decimal digits and the extended format, done in
// integer arithmetic so that every platform gives the same value and digits
// (C libraries differ here: MinGW's runtime reads at double precision).

// The digits of a number's integer part, then those of its fraction, read as
// one integer × 10^exponent, rounded to the nearest extended value (ties to
// even), subnormals included; below half the smallest subnormal it is zero.
// nullopt when it rounds beyond the largest finite value. Digits: '0'..'9'
// only; all zeros (or none) is zero, whatever the exponent.
std::optional<Extended> DecimalToExtended(std::string_view intDigits, std::string_view fracDigits, long long exponent);

struct SignificantDigits {
    std::string digits;  // exactly `count` digits; d0 is not 0 unless the value is 0
    int exponent = 0;    // the value is d0.d1d2… × 10^exponent
};

// |value| rounded to `count` significant digits, to nearest, ties to even.
// Precondition: value is finite; 1 <= count <= 18.
SignificantDigits ExtendedToDecimal(Extended value, int count);

// The same digits as one integer: d0 d1 … as `digits` (0 for a zero value).
struct DecimalForm {
    std::uint64_t digits = 0;
    int exponent = 0;
};
DecimalForm ExtendedToDecimalForm(Extended value, int count);

}  // namespace truba::number

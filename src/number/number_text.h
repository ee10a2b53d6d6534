#pragma once

#include <string>
#include <string_view>

#include "number/extended.h"

namespace truba::number {

// Number text of the calculator. All texts are UTF-8; nothing here depends on
// the process locale.

enum class ReadStatus {
    Ok,
    SyntaxError,  // the text is not a number of the input grammar
    Overflow,     // a number, but beyond the extended range (|x| > ~1.19e4932)
};

struct ReadResult {
    ReadStatus status = ReadStatus::SyntaxError;
    Extended value = 0;  // finite whenever status is Ok, 0 otherwise
};

// Input grammar: leading spaces (spaces only), an optional sign, digits with an
// optional point (either side may be empty; no digits at all reads as zero), an
// optional exponent E/e with optional sign and at least one digit, then the end.
// The point is the only decimal separator. The value is the nearest extended
// value (ties to even), subnormals included, the same on every platform; below
// half the smallest subnormal it is zero. Values above the range are reported as
// Overflow, never as infinity.
ReadResult ReadNumber(std::string_view text);

// Fixed-point writing with precision P (significant digits) and N decimals.
// The value is first rounded to its 18-significant-digit decimal form (to
// nearest, ties to even, from the exact binary value), then to
// at most P significant digits and N decimals, halves away from zero. More than
// P integer digits switch to the exponent form (2.44149E6).
// Precondition: value is finite; 1 <= precision <= 18; 0 <= decimals <= 18.
std::string WriteNumber(Extended value, int precision, int decimals, std::string_view decimalSeparator);

}  // namespace truba::number

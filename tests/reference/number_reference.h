#pragma once

#include <string>
#include <string_view>

#include "number/number_text.h"

// Number text worked out with exact integer arithmetic (Boost.Multiprecision),
// without the C library's conversions, so the program's reader and writer are
// checked against something that cannot share their mistakes. Slow: for tests,
// the golden table generator and the fuzzers, never for the program.
namespace reference {

using namespace truba::number;

// The input grammar of ReadNumber, matched by splitting the text.
struct Grammar {
    bool accepted = false;
    bool negative = false;
    std::string_view intDigits, fracDigits, expDigits;
    bool expNegative = false;
};
Grammar MatchGrammar(std::string_view text);

// ReadNumber's contract: the exact decimal value rounded to the nearest
// extended value, ties to even; Overflow when that rounding leaves the range.
ReadResult Read(std::string_view text);

// Sign, significand and binary exponent put back together bit by bit:
// |value| = significand * 2^exponent, significand < 2^64.
Extended FromParts(bool negative, unsigned long long significand, long exponent);

// |value| rounded to `count` significant decimal digits, ties to even, from its
// exact value: |value| ~ 0.d1 d2 ... x 10^(exponent + 1). Zero gives all zeros
// and exponent 0.
struct Digits {
    std::string digits;
    int exponent = 0;  // decimal exponent of the first digit
};
Digits RoundedDigits(Extended value, int count);

// WriteNumber's contract: the 18-digit form rounded halves away from zero to P
// significant digits and N decimals, in fixed or exponent form.
std::string Write(Extended value, int precision, int decimals, std::string_view separator);

// The same from a value's 18-digit form, for callers that write one value many ways.
std::string WriteForm(const Digits &form, bool negative, int precision, int decimals, std::string_view separator);

// True for a negative value, -0 included.
bool SignBit(Extended value);

// The pair each mass format uses for a value.
struct Pair {
    int precision, decimals;
};
Pair MassPerMetrePair(Extended mass);
Pair TotalMassPair(Extended mass);

}  // namespace reference

#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/extended.h"

// Exact conversions between decimal digits and the extended format, done in
// integer arithmetic so that every platform gives the same value and digits
// (C libraries differ here: MinGW's runtime reads at double precision).

// digits × 10^exponent, rounded to the nearest extended value (ties to even),
// subnormals included; below half the smallest subnormal it is zero. nullopt
// when it rounds beyond the largest finite value. digits: '0'..'9' only; all
// zeros (or none) is zero, whatever the exponent.
std::optional<Extended> DecimalToExtended(std::string_view digits, long long exponent);

// The same for digits that fit in 64 bits, when one rounded operation gives the
// answer: digits × 10^exponent with |exponent| <= 27, where 10^exponent is exact
// (5^27 < 2^64), so the product or quotient of two exact values is rounded once.
// nullopt when the exponent is beyond that; the caller then takes the long way.
// Inline: the reader's common case, kept in registers.
inline std::optional<Extended> SmallDecimalToExtended(std::uint64_t digits, long long exponent)
{
    // 10^k for k = 0..27, each exact: 5^k below 2^64, shifted into place.
    constexpr int kMaxExactPower = 27;
    static constexpr std::array<Extended, kMaxExactPower + 1> kPowers = [] {
        std::array<Extended, kMaxExactPower + 1> powers{};
        std::uint64_t five = 1;
        for (int k = 0; k <= kMaxExactPower; ++k) {
            const int shift = std::countl_zero(five);
            powers[static_cast<std::size_t>(k)] =
                Extended::FromBits(false, static_cast<std::uint16_t>(Extended::kBias + 63 - shift + k), five << shift);
            five *= 5;
        }
        return powers;
    }();
    if (exponent < -kMaxExactPower || exponent > kMaxExactPower)
        return std::nullopt;
    if (exponent == 0)
        return Extended(digits);
    if (exponent > 0)
        return Extended(digits) * kPowers[static_cast<std::size_t>(exponent)];
    return Extended(digits) / kPowers[static_cast<std::size_t>(-exponent)];
}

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

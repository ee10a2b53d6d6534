#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace truba::number {

// Decimal digits in 64-bit integers: the powers of ten and five that fit, and
// the value of a run of digits.

// 10^k for k = 0..19, every power of ten below 2^64.
inline constexpr std::uint64_t kPowersOf10[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000,
    1'000'000'000, 10'000'000'000, 100'000'000'000, 1'000'000'000'000, 10'000'000'000'000, 100'000'000'000'000,
    1'000'000'000'000'000, 10'000'000'000'000'000, 100'000'000'000'000'000, 1'000'000'000'000'000'000,
    10'000'000'000'000'000'000u};

// Any run of this many digits fits in 64 bits.
inline constexpr int kDigitsIn64Bits = 19;

// 5^k for k = 0..27, every power of five below 2^64.
inline constexpr std::array<std::uint64_t, 28> kPowersOf5 = [] {
    std::array<std::uint64_t, 28> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k)
        powers[k] = powers[k - 1] * 5;
    return powers;
}();

// The value of at most kDigitsIn64Bits digits ('0'..'9' only).
constexpr std::uint64_t DigitsValue(std::string_view digits)
{
    std::uint64_t value = 0;
    for (const char c : digits)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

}  // namespace truba::number

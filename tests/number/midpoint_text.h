#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "number/extended.h"

// Texts right at a rounding boundary, for the tests and the benchmarks: the
// exact decimal of the midpoint between a finite value and the next one up,
// worked out in base 10^9 by plain schoolbook steps (not by the reader's own
// arithmetic, which it checks).
namespace midpoint_text {

using namespace truba::number;

// digits × 10^exponent, the digits without leading or trailing zeros.
struct Decimal {
    std::string digits;
    long long exponent = 0;
};

namespace detail {

// value = value × factor + addend, value in base 10^9, least significant first;
// factor < 2^32 keeps every step within 64 bits.
inline void MultiplyAdd(std::vector<std::uint32_t> &value, std::uint64_t factor, std::uint64_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t &limb : value) {
        const std::uint64_t t = limb * factor + carry;
        limb = static_cast<std::uint32_t>(t % 1'000'000'000u);
        carry = t / 1'000'000'000u;
    }
    for (; carry != 0; carry /= 1'000'000'000u)
        value.push_back(static_cast<std::uint32_t>(carry % 1'000'000'000u));
}

}  // namespace detail

// The midpoint of `value` (finite, non-negative) and the next value up:
// (2S + 1) × 2^(q - 1), S the significand and q the quantum of its binade.
inline Decimal MidpointAbove(Extended value)
{
    const int biased = value.BiasedExponent();
    const int quantum = (biased == 0 ? 1 : biased) - Extended::kBias - 63;
    std::vector<std::uint32_t> m;
    detail::MultiplyAdd(m, 1, value.Significand() >> 32);
    detail::MultiplyAdd(m, std::uint64_t{1} << 32, value.Significand() & 0xFFFFFFFFu);
    detail::MultiplyAdd(m, 2, 1);

    long long exponent = 0;
    int twos = quantum - 1;
    // × 2^k for k >= 0; 2^-k = 5^k × 10^-k otherwise.
    const std::uint64_t step = twos >= 0 ? 2 : 5;
    if (twos < 0) {
        exponent = twos;
        twos = -twos;
    }
    for (; twos >= 13; twos -= 13)
        detail::MultiplyAdd(m, step == 2 ? 8192 : 1'220'703'125u, 0);  // 2^13 or 5^13
    for (; twos > 0; --twos)
        detail::MultiplyAdd(m, step, 0);

    Decimal d;
    d.digits = std::to_string(m.back());
    for (std::size_t i = m.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(m[i]);
        d.digits += std::string(9 - limb.size(), '0') + limb;
    }
    const std::size_t last = d.digits.find_last_not_of('0');
    d.exponent = exponent + static_cast<long long>(d.digits.size() - 1 - last);
    d.digits.resize(last + 1);
    return d;
}

// The digits less one unit in their last place (digits > 1).
inline std::string LessOneUnit(std::string digits)
{
    std::size_t i = digits.size() - 1;
    for (; digits[i] == '0'; --i)
        digits[i] = '9';
    --digits[i];
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
}

// digits × 10^exponent as a text the reader takes.
inline std::string Text(const std::string &digits, long long exponent)
{
    return digits + "e" + std::to_string(exponent);
}

}  // namespace midpoint_text

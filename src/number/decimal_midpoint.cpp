#include "number/decimal_midpoint.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "number/big_unsigned.h"
#include "number/decimal_digits.h"

namespace truba::number {

namespace {

constexpr int kChunkDigits = kDigitsIn64Bits;
constexpr std::uint64_t kChunkScale = kPowersOf10[kChunkDigits];
constexpr std::uint64_t k5Pow19 = kPowersOf5[kChunkDigits];  // 10^19 / 2^19

// The decimal digits of a fraction below one, 19 after the point at a time.
// Over a power of two (any midpoint below 1) each step is one product by
// 5^19 and a split, on a remainder that only shrinks; over any other
// denominator, one product by 10^19 and one quotient digit.
class FractionDigits {
public:
    // numerator / 2^bits
    FractionDigits(BigUnsigned numerator, long long bits)
        : rest_(std::move(numerator))
        , bits_(bits)
    {
    }

    // numerator / denominator
    FractionDigits(BigUnsigned numerator, BigUnsigned denominator)
        : rest_(std::move(numerator))
        , denominator_(std::move(denominator))
    {
        // Both shifted so that the denominator's top bit is set, as the
        // quotient digit needs; the fraction is the same.
        const int shift = (64 - denominator_.BitLength() % 64) % 64;
        denominator_.ShiftLeft(shift);
        rest_.ShiftLeft(shift);
    }

    bool RestIsZero() const { return rest_.IsZero(); }

    std::uint64_t Next()
    {
        if (!denominator_.IsZero()) {
            rest_.MultiplyAdd(kChunkScale, 0);
            return rest_.DivideKeepingRemainder(denominator_);
        }
        // × 10^19 is × 5^19 over a denominator 2^19 smaller.
        if (bits_ < kChunkDigits) {
            rest_.ShiftLeft(static_cast<int>(kChunkDigits - bits_));
            bits_ = kChunkDigits;
        }
        rest_.MultiplyAdd(k5Pow19, 0);
        bits_ -= kChunkDigits;
        return rest_.TakeBitsFrom(static_cast<int>(bits_));
    }

private:
    BigUnsigned rest_;
    BigUnsigned denominator_;  // zero for a power of two
    long long bits_ = 0;
};

// midpoint / 10^order = M × 2^(quantum - 1 - order) × 5^-order, M = 2 × significand + 1.
FractionDigits MidpointDigits(std::uint64_t significand, int quantum, long long order)
{
    BigUnsigned numerator(significand);
    numerator.ShiftLeft(1);
    numerator.MultiplyAdd(1, 1);
    const long long twos = quantum - 1 - order;
    if (order <= 0) {
        // Below 1 the fraction is below 1 only with a denominator of twos.
        numerator.MultiplyByPowerOf5(static_cast<int>(-order));
        return {std::move(numerator), -twos};
    }
    BigUnsigned denominator(1);
    denominator.MultiplyByPowerOf5(static_cast<int>(order));
    if (twos >= 0)
        numerator.ShiftLeft(static_cast<int>(twos));
    else
        denominator.ShiftLeft(static_cast<int>(-twos));
    return {std::move(numerator), std::move(denominator)};
}

// Digits [start, start + 19) of the text as one number, zeros past its end.
std::uint64_t Chunk(std::string_view digits, std::size_t start)
{
    const std::string_view chunk = digits.substr(start, kChunkDigits);
    return DigitsValue(chunk) * kPowersOf10[kChunkDigits - chunk.size()];
}

}  // namespace

int CompareWithMidpoint(std::string_view digits, long long order, std::uint64_t significand, int quantum)
{
    FractionDigits midpoint = MidpointDigits(significand, quantum, order);
    for (std::size_t start = 0; start < digits.size(); start += kChunkDigits) {
        if (midpoint.RestIsZero())
            return 1;  // the text goes on, and its last digit is not 0
        const std::uint64_t own = Chunk(digits, start);
        const std::uint64_t theirs = midpoint.Next();
        if (own != theirs)
            return own < theirs ? -1 : 1;
    }
    return midpoint.RestIsZero() ? 0 : -1;
}

}  // namespace truba::number

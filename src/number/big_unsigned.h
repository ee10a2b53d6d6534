#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace truba::number {

// A non-negative integer of any size, with just the operations that exact
// decimal <-> binary conversion needs. Limbs are 64 bits, least significant first.
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    // Reads a string of decimal digits ('0'..'9' only).
    static BigUnsigned FromDecimal(std::string_view digits);

    int BitLength() const;

    void MultiplyAdd(std::uint64_t factor, std::uint64_t addend);
    void MultiplyByPowerOf10(int power);
    void MultiplyByPowerOf5(int power);
    void ShiftLeft(int bits);

    // Removes the bits from `position` up and returns them, shifted down.
    // Precondition: they fit in 64 bits.
    std::uint64_t TakeBitsFrom(int position);

    // Divides by a divisor whose top bit is set, leaving the remainder.
    // Precondition: the quotient is below 2^64. Linear in the size.
    std::uint64_t DivideKeepingRemainder(const BigUnsigned &normalizedDivisor);

    bool IsZero() const { return limbs_.empty(); }

    friend int Compare(const BigUnsigned &a, const BigUnsigned &b);
    friend BigUnsigned Multiply(const BigUnsigned &a, const BigUnsigned &b);
    friend struct SmallQuotient DivideToSmallQuotient(BigUnsigned numerator, BigUnsigned divisor);

private:
    void Trim();

    std::vector<std::uint64_t> limbs_;
};

// numerator / divisor as a quotient below 2^64 and the side of one half on
// which the remainder lies: what rounding to nearest needs, and no more.
struct SmallQuotient {
    std::uint64_t quotient = 0;
    int remainderVersusHalf = 0;  // sign of remainder - divisor / 2
};

// Precondition: divisor > 0 and numerator / divisor < 2^64. One step of long
// division in 64-bit digits, so linear in the size.
SmallQuotient DivideToSmallQuotient(BigUnsigned numerator, BigUnsigned divisor);

}  // namespace truba::number

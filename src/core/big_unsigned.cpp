/*
 * Does unsigned integer arithmetic of unbounded size on 32-bit limbs, least significant first.
 * Zero is the empty list and the top limb is never zero; BitLength and Compare rely on this, so
 * steps that can clear high limbs end in Trim. DivideToSmallQuotient builds its 64-bit quotient
 * from Compare, Subtract and the shifts alone.
 */
#include "core/big_unsigned.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kPowersOf10[] = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
constexpr std::uint32_t k5Pow13 = 1'220'703'125;  // the largest power of 5 below 2^32

}  // namespace

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

BigUnsigned BigUnsigned::FromDecimal(std::string_view digits)
{
    BigUnsigned result;
    // Nine digits at a time.
    std::size_t i = 0;
    while (i < digits.size()) {
        // Nine digits are the most that surely fit a 32-bit chunk, and 10^9 fits too.
        const std::size_t count = std::min<std::size_t>(9, digits.size() - i);
        std::uint32_t chunk = 0;
        for (std::size_t j = 0; j < count; ++j)
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + j] - '0');
        // A shorter last chunk needs its own power: 12345678901 is 123456789 × 100 + 1.
        result.MultiplyAdd(kPowersOf10[count], chunk);
        i += count;
    }
    return result;
}

int BigUnsigned::BitLength() const
{
    if (limbs_.empty())
        return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + static_cast<int>(std::bit_width(limbs_.back()));
}

void BigUnsigned::MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t &limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64, so the carry fits 32 bits.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

void BigUnsigned::MultiplyByPowerOf10(int power)
{
    MultiplyByPowerOf5(power);
    ShiftLeft(power);
}

void BigUnsigned::MultiplyByPowerOf5(int power)
{
    for (; power >= 13; power -= 13)
        MultiplyAdd(k5Pow13, 0);
    std::uint32_t rest = 1;
    // At most 12 factors remain, and 5^12 fits 32 bits; 5^30 is 5^13 twice, then 625.
    for (; power > 0; --power)
        rest *= 5;
    MultiplyAdd(rest, 0);
}

void BigUnsigned::ShiftLeft(int bits)
{
    if (limbs_.empty() || bits <= 0)
        return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    // Skipped for whole limbs, since shifting a 32-bit limb by 32 is undefined.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigUnsigned::ShiftRightOne()
{
    std::uint32_t carry = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const std::uint32_t next = limbs_[i] << 31;
        limbs_[i] = (limbs_[i] >> 1) | carry;
        carry = next;
    }
    Trim();
}

// Requires other to be no larger than this value: a borrow left after the top limb is dropped.
void BigUnsigned::Subtract(const BigUnsigned &other)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference =
            std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
        borrow = difference < 0 ? 1 : 0;
        // A negative difference takes 2^32 from the next limb: 0 - 1 stores 4294967295 and borrows
        // 1.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
}

int Compare(const BigUnsigned &a, const BigUnsigned &b)
{
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

void BigUnsigned::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

SmallQuotient DivideToSmallQuotient(BigUnsigned numerator, const BigUnsigned &divisor)
{
    // Long division, one quotient bit at a time: 64 steps of shift and subtract.
    SmallQuotient result;
    BigUnsigned shifted = divisor;
    shifted.ShiftLeft(63);
    // Only bits 63 to 0 are tried, so the true quotient must fit 64 bits.
    for (int bit = 63; bit >= 0; --bit) {
        if (Compare(numerator, shifted) >= 0) {
            numerator.Subtract(shifted);
            result.quotient |= std::uint64_t{1} << bit;
        }
        shifted.ShiftRightOne();
    }
    // Doubling the remainder compares it with half the divisor without a fraction: 7 / 2 leaves 1,
    // doubled 2, equal to the divisor, so the result is 0, a tie.
    numerator.ShiftLeft(1);
    result.remainderVersusHalf = Compare(numerator, divisor);
    return result;
}

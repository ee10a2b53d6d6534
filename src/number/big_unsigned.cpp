/*
 * Does exact arithmetic on unsigned integers of any length, kept in limbs_ as 64-bit words, lowest
 * first. The top limb is never zero between operations and zero is an empty vector; BitLength and
 * Compare rely on this, and Trim restores it where a step may leave zeros on top. Values are built
 * from decimal digits by repeated MultiplyAdd and scaled by powers of 10, 5 or 2. TakeBitsFrom and
 * the divisions then extract a 64-bit result and keep or judge what remains.
 */
#include "number/big_unsigned.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "number/decimal_digits.h"
#include "number/extended.h"

namespace truba::number {

namespace {

using extended_detail::Wide;

constexpr int kLargestPowerOf5 = static_cast<int>(kPowersOf5.size()) - 1;  // the largest below 2^64

// a × b + c never exceeds 128 bits.
Wide MultiplyAdd(std::uint64_t a, std::uint64_t b, std::uint64_t c)
{
#ifdef TRUBA_EXTENDED_INT128
    __extension__ using U128 = unsigned __int128;
    const U128 t = static_cast<U128>(a) * b + c;
    return {static_cast<std::uint64_t>(t >> 64), static_cast<std::uint64_t>(t)};
#else
    Wide p = extended_detail::Multiply(a, b);
    p.lo += c;
    // A wrapped unsigned sum is smaller than either addend: lo = 2^64 - 1 plus c = 2 leaves 1, and
    // 1 < 2 reports the carry.
    p.hi += p.lo < c ? 1 : 0;
    return p;
#endif
}

}  // namespace

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    if (value != 0)
        limbs_.push_back(value);
}

BigUnsigned BigUnsigned::FromDecimal(std::string_view digits)
{
    BigUnsigned result;
    result.limbs_.reserve(digits.size() / kDigitsIn64Bits + 1);
    // Nineteen digits at a time.
    for (std::size_t i = 0; i < digits.size(); i += kDigitsIn64Bits) {
        const std::string_view chunk = digits.substr(i, kDigitsIn64Bits);
        // The last chunk may be shorter, so the factor follows its length: 25 digits are taken as
        // 19 and then 6, the second step multiplying by 10^6. Leading zeros add no limbs, and
        // empty text gives zero.
        result.MultiplyAdd(kPowersOf10[chunk.size()], DigitsValue(chunk));
    }
    return result;
}

int BigUnsigned::BitLength() const
{
    if (limbs_.empty())
        return 0;
    // Limbs {0, 1} hold 2^64: 64 bits for the lower limb plus 1 for the top one make 65.
    return static_cast<int>(64 * (limbs_.size() - 1)) + static_cast<int>(std::bit_width(limbs_.back()));
}

void BigUnsigned::MultiplyAdd(std::uint64_t factor, std::uint64_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint64_t &limb : limbs_) {
        // The qualified name is needed because the member function hides the free one. For an
        // empty number the loop does not run, and the addend alone becomes the value.
        const Wide product = truba::number::MultiplyAdd(limb, factor, carry);
        limb = product.lo;
        carry = product.hi;
    }
    if (carry != 0)
        limbs_.push_back(carry);
    Trim();
}

void BigUnsigned::MultiplyByPowerOf10(int power)
{
    // 10^p is 5^p × 2^p; the power of 2 costs just a shift, so fewer limb multiplications remain.
    MultiplyByPowerOf5(power);
    ShiftLeft(power);
}

void BigUnsigned::MultiplyByPowerOf5(int power)
{
    // With 5^27 as the largest entry, a power of 60 takes two rounds, 60 to 33 to 6, and then 5^6.
    // The power must not be negative, as the rest is used as an index.
    for (; power >= kLargestPowerOf5; power -= kLargestPowerOf5)
        MultiplyAdd(kPowersOf5[kLargestPowerOf5], 0);
    MultiplyAdd(kPowersOf5[static_cast<std::size_t>(power)], 0);
}

void BigUnsigned::ShiftLeft(int bits)
{
    // Zero stays an empty vector; inserting limbs below would break that rule.
    if (limbs_.empty() || bits <= 0)
        return;
    const auto whole = static_cast<std::size_t>(bits / 64);
    const int part = bits % 64;
    // A shift by 70 is one whole limb and 6 bits. With no odd bits the loop is skipped, since
    // shifting a limb by 64 is undefined.
    if (part != 0) {
        std::uint64_t carry = 0;
        for (std::uint64_t &limb : limbs_) {
            const std::uint64_t next = limb >> (64 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

int Compare(const BigUnsigned &a, const BigUnsigned &b)
{
    // Limb counts decide first, which is valid only because neither number has zero limbs on top.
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

// Returns the value shifted right by position and keeps the bits below it. For 44 and position 3
// it returns 5 and leaves 4. Whatever lies above must fit 64 bits; higher bits are lost.
std::uint64_t BigUnsigned::TakeBitsFrom(int position)
{
    const auto whole = static_cast<std::size_t>(position / 64);
    const int part = position % 64;
    limbs_.resize(std::max(limbs_.size(), whole + 2), 0);  // both words read exist: zeros above the top
    std::uint64_t high = limbs_[whole] >> part;
    if (part != 0)
        high |= limbs_[whole + 1] << (64 - part);
    limbs_.resize(whole + 1);
    limbs_[whole] &= part == 0 ? 0 : (std::uint64_t{1} << part) - 1;
    Trim();
    return high;
}

BigUnsigned Multiply(const BigUnsigned &a, const BigUnsigned &b)
{
    BigUnsigned product;
    std::vector<std::uint64_t> &p = product.limbs_;
    p.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // a × b + carry + p never exceeds 128 bits.
            Wide t = truba::number::MultiplyAdd(a.limbs_[i], b.limbs_[j], carry);
            t.lo += p[i + j];
            t.hi += t.lo < p[i + j] ? 1 : 0;
            p[i + j] = t.lo;
            carry = t.hi;
        }
        // Row i is the first to reach this limb, so the carry is assigned, not added.
        p[i + b.limbs_.size()] = carry;
    }
    product.Trim();
    return product;
}

// Needs a divisor with its top bit set and a quotient below 2^64; the remainder replaces this
// number.
std::uint64_t BigUnsigned::DivideKeepingRemainder(const BigUnsigned &normalizedDivisor)
{
    // Knuth's algorithm D with one quotient digit.
    const std::vector<std::uint64_t> &v = normalizedDivisor.limbs_;
    std::vector<std::uint64_t> &u = limbs_;
    const std::size_t n = v.size();
    u.resize(n + 1, 0);  // the quotient is below 2^64: at most one limb more than the divisor

    const std::uint64_t top = v[n - 1];
    std::uint64_t qhat = 0, rhat = 0;
    bool rhatOverflow = false;
    if (u[n] >= top) {  // equal, as u[n..1] < v: the estimate is the largest digit
        qhat = ~std::uint64_t{0};
        // The remainder of the estimate: top × 2^64 + u[n-1] less (2^64 - 1) × top is u[n-1] +
        // top.
        rhat = u[n - 1] + top;
        rhatOverflow = rhat < top;
    } else {
        qhat = extended_detail::Divide(u[n], u[n - 1], top, rhat);
    }
    // At most two corrections make the estimate exact but for one more below.
    while (n >= 2 && !rhatOverflow) {
        const Wide p = extended_detail::Multiply(qhat, v[n - 2]);
        // Tests the estimate against the next lower limb. Once rhat passes 2^64 the test could not
        // fail, so the loop ends there.
        if (p.hi < rhat || (p.hi == rhat && p.lo <= u[n - 2]))
            break;
        --qhat;
        rhat += top;
        rhatOverflow = rhat < top;
    }

    // u -= qhat × v
    std::uint64_t carry = 0, borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Wide p = truba::number::MultiplyAdd(qhat, v[i], carry);
        carry = p.hi;
        const std::uint64_t t = u[i] - p.lo;
        const std::uint64_t b1 = u[i] < p.lo ? 1 : 0;
        u[i] = t - borrow;
        // At most one of the two borrows occurs: after the first wraps, t is at least 1.
        borrow = b1 + (t < borrow ? 1 : 0);
    }
    // Compared in two steps because carry + borrow could itself overflow.
    const bool negative = u[n] < carry || u[n] - carry < borrow;
    u[n] = 0;
    if (negative) {  // one too many: add the divisor back
        --qhat;
        std::uint64_t c = 0;
        // The carry out of the top limb cancels the earlier borrow and is dropped.
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t s = u[i] + c;
            c = s < c ? 1 : 0;
            u[i] = s + v[i];
            c += u[i] < v[i] ? 1 : 0;
        }
    }
    Trim();
    return qhat;
}

// The divisor must not be zero, as its top limb is read.
SmallQuotient DivideToSmallQuotient(BigUnsigned numerator, BigUnsigned divisor)
{
    // The divisor is shifted until its top bit is set, the numerator with it
    // (the remainder scales too, and only its comparison with half the divisor
    // matters).
    const int shift = std::countl_zero(divisor.limbs_.back());
    divisor.ShiftLeft(shift);
    numerator.ShiftLeft(shift);
    const std::uint64_t quotient = numerator.DivideKeepingRemainder(divisor);

    // The remainder against half the divisor: 2 × remainder against the divisor.
    numerator.ShiftLeft(1);
    // The sign says whether the remainder is below, at or above half: 7 by 2 gives quotient 3 and
    // 0, an exact half.
    return {quotient, Compare(numerator, divisor)};
}

}  // namespace truba::number

#pragma once

#include <array>
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>

#include "number/decimal_digits.h"

namespace truba::number {

// Every size, density and mass is an 80-bit extended number: a sign, a 15-bit
// biased exponent and a 64-bit significand with an explicit integer bit, the
// values of the x87 format. Each operation rounds once to 64 bits, to nearest,
// ties to even, with gradual underflow; an overflow gives infinity and an
// invalid operation (inf - inf, 0 × inf, 0 / 0, inf / inf) the x87's default
// NaN. Done in integer arithmetic, so every processor gives the same bits.
//
// Encodings the x87 refuses (an exponent field with the integer bit clear:
// unnormals, pseudo-infinities, pseudo-NaNs) are treated as it treats them: an
// invalid operand. A zero exponent field with the integer bit set (a
// pseudo-denormal) is read as the x87 reads it. Results are always canonical.

namespace extended_detail {

// A 128-bit unsigned integer as two words. The compiler's 128-bit integer, where
// there is one, serves only the multiply and the divide; TRUBA_EXTENDED_PORTABLE
// forces the plain code, which the tests build and run too.
#if defined(__SIZEOF_INT128__) && !defined(TRUBA_EXTENDED_PORTABLE)
#define TRUBA_EXTENDED_INT128 1
#endif

struct Wide {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

constexpr Wide Multiply(std::uint64_t a, std::uint64_t b)
{
#ifdef TRUBA_EXTENDED_INT128
    __extension__ using U128 = unsigned __int128;
    const U128 p = static_cast<U128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

// (hi:lo) / divisor with hi < divisor and the divisor's top bit set: the
// quotient fits in 64 bits.
constexpr std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor, std::uint64_t &remainder)
{
#if defined(TRUBA_EXTENDED_INT128) && defined(__x86_64__)
    // One divq: the quotient fits, so it cannot fault. A 128-bit division
    // would call the library's general routine, two divisions and more.
    if (!std::is_constant_evaluated()) {
        std::uint64_t quotient = 0, rest = 0;
        __asm__("divq %4" : "=a"(quotient), "=d"(rest) : "a"(lo), "d"(hi), "rm"(divisor) : "cc");
        remainder = rest;
        return quotient;
    }
#endif
#ifdef TRUBA_EXTENDED_INT128
    __extension__ using U128 = unsigned __int128;
    const U128 n = (static_cast<U128>(hi) << 64) | lo;
    const auto quotient = static_cast<std::uint64_t>(n / divisor);
    remainder = lo - quotient * divisor;
    return quotient;
#else
    // Two steps of schoolbook division in 32-bit digits (Knuth's algorithm D);
    // the divisor is already normalised.
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFFu;
    const std::uint64_t n1 = lo >> 32, n0 = lo & 0xFFFFFFFFu;

    std::uint64_t q1 = hi / d1;
    std::uint64_t rhat = hi - q1 * d1;
    while (q1 >= kBase || q1 * d0 > ((rhat << 32) | n1)) {
        --q1;
        rhat += d1;
        if (rhat >= kBase)
            break;
    }
    const std::uint64_t partial = (hi << 32) + n1 - q1 * divisor;

    std::uint64_t q0 = partial / d1;
    rhat = partial - q0 * d1;
    while (q0 >= kBase || q0 * d0 > ((rhat << 32) | n0)) {
        --q0;
        rhat += d1;
        if (rhat >= kBase)
            break;
    }
    remainder = (partial << 32) + n0 - q0 * divisor;
    return (q1 << 32) + q0;
#endif
}

// Shifts right by 1..127 bits; any bit shifted out is kept as a set lowest bit.
constexpr Wide ShiftRightSticky(Wide x, int n)
{
    if (n >= 128)
        return {0, (x.hi | x.lo) != 0 ? 1u : 0u};
    std::uint64_t sticky = 0;
    Wide r;
    if (n < 64) {
        sticky = (x.lo << (64 - n)) != 0;
        r = {x.hi >> n, (x.lo >> n) | (x.hi << (64 - n))};
    } else if (n == 64) {
        sticky = x.lo != 0;
        r = {0, x.hi};
    } else {
        sticky = x.lo != 0 || (x.hi << (128 - n)) != 0;
        r = {0, x.hi >> (n - 64)};
    }
    r.lo |= sticky;
    return r;
}

}  // namespace extended_detail

class Extended {
public:
    // The format's facts; every other file takes them from here.
    static constexpr int kSignificandBits = 64;
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF;             // infinities and NaNs
    static constexpr int kMaxExponent = kMaxBiasedExponent - 1 - kBias;     // of the largest value's leading bit
    static constexpr int kMinQuantum = 1 - kBias - (kSignificandBits - 1);  // the smallest subnormal, 2^-16445
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    constexpr Extended() = default;

    // Every integer is exact: 64 significand bits hold any 64-bit integer.
    template <std::integral Integer>
    constexpr Extended(Integer value)  // NOLINT(google-explicit-constructor): numbers mix freely
    {
        const bool negative = value < 0;
        std::uint64_t magnitude = static_cast<std::uint64_t>(value);
        if (negative)
            magnitude = 0 - magnitude;
        if (magnitude == 0) {
            *this = Extended();  // +0
            return;
        }
        const int shift = std::countl_zero(magnitude);
        *this = FromBits(negative, static_cast<std::uint16_t>(kBias + 63 - shift), magnitude << shift);
    }

    // No conversion from the compiler's floating types: their format differs
    // between platforms. Write a constant as Ratio(p, q) or FromBits.
    template <std::floating_point Floating> Extended(Floating) = delete;

    static constexpr Extended FromBits(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
    {
        Extended x;
        x.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & 0x7FFFu));
        x.significand_ = significand;
        return x;
    }
    // The sign and exponent as one 16-bit field, as in memory ("3FFF:8000000000000000" is 1).
    static constexpr Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand)
    {
        return FromBits(
            (signAndExponent & 0x8000u) != 0, static_cast<std::uint16_t>(signAndExponent & 0x7FFFu), significand);
    }

    // |value| as significand × 2^quantum, at the format's own step: a normal
    // value with its integer bit set, a subnormal (or zero) at kMinQuantum.
    struct ScaledInteger {
        std::uint64_t significand = 0;
        int quantum = 0;
    };
    // Precondition: finite.
    constexpr ScaledInteger AsScaledInteger() const
    {
        const int biased = BiasedExponent();
        return {significand_, (biased == 0 ? 1 : biased) - kBias - (kSignificandBits - 1)};
    }
    // The positive value significand × 2^quantum: normal when the integer bit
    // is set, else subnormal (or zero) at kMinQuantum. Precondition: in range.
    static constexpr Extended FromScaledInteger(std::uint64_t significand, int quantum)
    {
        const bool normal = (significand & kIntegerBit) != 0;
        return FromBits(
            false, static_cast<std::uint16_t>(normal ? quantum + (kSignificandBits - 1) + kBias : 0), significand);
    }

    constexpr bool Negative() const { return (signExponent_ & 0x8000u) != 0; }
    constexpr std::uint16_t BiasedExponent() const { return static_cast<std::uint16_t>(signExponent_ & 0x7FFFu); }
    constexpr std::uint16_t SignAndExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    // The 10-byte pattern of x87 memory: the significand, then sign and
    // exponent, least significant byte first, on every machine.
    using Bytes = std::array<std::uint8_t, 10>;
    constexpr Bytes ToBytes() const
    {
        Bytes bytes{};
        for (int i = 0; i < 8; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand_ >> (8 * i));
        bytes[8] = static_cast<std::uint8_t>(signExponent_);
        bytes[9] = static_cast<std::uint8_t>(signExponent_ >> 8);
        return bytes;
    }
    static constexpr Extended FromBytes(const Bytes &bytes)
    {
        std::uint64_t significand = 0;
        for (int i = 7; i >= 0; --i)
            significand = (significand << 8) | bytes[static_cast<std::size_t>(i)];
        return FromBits(static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8)), significand);
    }

    static constexpr Extended Infinity(bool negative = false)
    {
        return FromBits(negative, kMaxBiasedExponent, kIntegerBit);
    }
    static constexpr Extended Max() { return FromBits(false, kMaxBiasedExponent - 1, ~std::uint64_t{0}); }
    static constexpr Extended MinNormal() { return FromBits(false, 1, kIntegerBit); }
    static constexpr Extended DenormMin() { return FromBits(false, 0, 1); }
    // What the x87 gives for an invalid operation: a negative quiet NaN.
    static constexpr Extended DefaultNaN() { return FromBits(true, kMaxBiasedExponent, 0xC000000000000000u); }

    constexpr bool IsNaN() const { return Classify() == Class::NaN || Classify() == Class::Unsupported; }
    constexpr bool IsInfinite() const { return Classify() == Class::Infinity; }
    constexpr bool IsFinite() const { return BiasedExponent() != kMaxBiasedExponent && !IsNaN(); }
    constexpr bool IsZero() const { return Classify() == Class::Zero; }

    constexpr Extended operator-() const
    {
        Extended x = *this;
        x.signExponent_ ^= 0x8000u;
        return x;
    }
    constexpr Extended operator+() const { return *this; }

    friend constexpr Extended operator+(Extended a, Extended b) { return Add(a, b, false); }
    friend constexpr Extended operator-(Extended a, Extended b) { return Add(a, b, true); }
    friend constexpr Extended operator*(Extended a, Extended b) { return Multiply(a, b); }
    friend constexpr Extended operator/(Extended a, Extended b) { return Divide(a, b); }
    constexpr Extended &operator+=(Extended b) { return *this = *this + b; }
    constexpr Extended &operator-=(Extended b) { return *this = *this - b; }
    constexpr Extended &operator*=(Extended b) { return *this = *this * b; }
    constexpr Extended &operator/=(Extended b) { return *this = *this / b; }

    // NaN is unordered, even with itself; +0 == -0.
    friend constexpr bool operator==(Extended a, Extended b)
    {
        if (a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_)
            return !a.IsNaN();
        // Other bits are another value, but for ±0 and a pseudo-denormal
        // (both have a zero exponent field).
        if (a.BiasedExponent() != 0 && b.BiasedExponent() != 0)
            return false;
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) { return Compare(a, b); }

private:
    enum class Class { Zero, Finite, Infinity, NaN, Unsupported };

    // A finite nonzero value as significand × 2^(exponent − 63), the significand
    // normalised (top bit set).
    struct Unpacked {
        bool negative;
        int exponent;
        std::uint64_t significand;
    };

    constexpr Class Classify() const
    {
        const int biased = BiasedExponent();
        const bool integerBit = (significand_ & kIntegerBit) != 0;
        if (biased == kMaxBiasedExponent) {
            if (!integerBit)
                return Class::Unsupported;
            return significand_ == kIntegerBit ? Class::Infinity : Class::NaN;
        }
        if (biased == 0)
            return significand_ == 0 ? Class::Zero : Class::Finite;
        return integerBit ? Class::Finite : Class::Unsupported;
    }

    constexpr Unpacked Unpack() const
    {
        // A subnormal (or pseudo-denormal) is normalised below the smallest normal exponent.
        const auto [significand, quantum] = AsScaledInteger();
        const int shift = BiasedExponent() == 0 ? std::countl_zero(significand) : 0;
        return {Negative(), quantum + (kSignificandBits - 1) - shift, significand << shift};
    }

    // (significand + rest / 2^64) × 2^(exponent − 63), the significand normalised,
    // rounded once to the format: to nearest, ties to even, at the subnormal
    // quantum below the normal range, to infinity beyond the largest value.
    static constexpr Extended Round(bool negative, int exponent, std::uint64_t significand, std::uint64_t rest)
    {
        int biased = exponent + kBias;
        if (biased <= 0) {
            const extended_detail::Wide shifted = extended_detail::ShiftRightSticky({significand, rest}, 1 - biased);
            significand = shifted.hi;
            rest = shifted.lo;
            biased = 0;
        }
        const bool half = (rest >> 63) != 0;
        const bool beyondHalf = (rest << 1) != 0;
        if (half && (beyondHalf || (significand & 1) != 0)) {
            if (++significand == 0) {
                significand = kIntegerBit;
                ++biased;
            }
        }
        if (biased == 0 && (significand & kIntegerBit) != 0)
            biased = 1;  // rounded up from the largest subnormal
        if (biased >= kMaxBiasedExponent)
            return Infinity(negative);
        return FromBits(negative, static_cast<std::uint16_t>(biased), significand);
    }

    static constexpr Extended Quiet(Extended nan)
    {
        nan.significand_ |= std::uint64_t{1} << 62;
        return nan;
    }

    // One or both operands NaN: the x87 passes the NaN on, quieted; of two, a
    // quiet one before a signalling one, else the larger significand, else the
    // positive one.
    static constexpr Extended PropagateNaN(Extended a, Extended b)
    {
        constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
        const bool aNaN = a.Classify() == Class::NaN, bNaN = b.Classify() == Class::NaN;
        if (aNaN && bNaN) {
            const bool aQuiet = (a.significand_ & kQuietBit) != 0, bQuiet = (b.significand_ & kQuietBit) != 0;
            if (aQuiet != bQuiet)
                return aQuiet ? a : Quiet(b);
            if (a.significand_ != b.significand_)
                return Quiet(a.significand_ > b.significand_ ? a : b);
            return Quiet(a.Negative() ? b : a);
        }
        return Quiet(aNaN ? a : b);
    }

    // Returns true and sets `result` when an operand is a NaN or an encoding
    // the x87 refuses (which wins: the operation is invalid).
    static constexpr bool SpecialOperand(Extended a, Extended b, Class ca, Class cb, Extended &result)
    {
        if (ca == Class::Unsupported || cb == Class::Unsupported) {
            result = DefaultNaN();
            return true;
        }
        if (ca == Class::NaN || cb == Class::NaN) {
            result = PropagateNaN(a, b);
            return true;
        }
        return false;
    }

    static constexpr Extended Add(Extended a, Extended b, bool subtract)
    {
        const Class ca = a.Classify(), cb = b.Classify();
        Extended special;
        if (SpecialOperand(a, b, ca, cb, special))
            return special;
        const bool aNegative = a.Negative();
        const bool bNegative = b.Negative() != subtract;
        if (ca == Class::Infinity || cb == Class::Infinity) {
            if (ca == Class::Infinity && cb == Class::Infinity && aNegative != bNegative)
                return DefaultNaN();
            return ca == Class::Infinity ? Infinity(aNegative) : Infinity(bNegative);
        }
        if (ca == Class::Zero && cb == Class::Zero)
            return FromBits(aNegative && bNegative, 0, 0);
        if (cb == Class::Zero) {
            const Unpacked x = a.Unpack();
            return Round(aNegative, x.exponent, x.significand, 0);
        }
        if (ca == Class::Zero) {
            const Unpacked x = b.Unpack();
            return Round(bNegative, x.exponent, x.significand, 0);
        }

        Unpacked x = a.Unpack(), y = b.Unpack();
        x.negative = aNegative;
        y.negative = bNegative;
        if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
            const Unpacked t = x;
            x = y;
            y = t;
        }
        // |x| >= |y|; y aligned to x, the bits shifted out kept as a sticky bit
        // (64 guard bits leave room for the one-bit shift that follows).
        extended_detail::Wide small{y.significand, 0};
        if (x.exponent != y.exponent)
            small = extended_detail::ShiftRightSticky(small, x.exponent - y.exponent);
        int exponent = x.exponent;
        std::uint64_t hi = x.significand, lo = 0;
        if (x.negative == y.negative) {
            lo = small.lo;
            hi += small.hi;
            if (hi < small.hi) {  // carry out of the significand
                lo = (lo >> 1) | (hi << 63) | (lo & 1);
                hi = (hi >> 1) | kIntegerBit;
                ++exponent;
            }
        } else {
            const std::uint64_t borrow = small.lo != 0 ? 1 : 0;
            lo = 0 - small.lo;
            hi = hi - small.hi - borrow;
            if (hi == 0 && lo == 0)
                return FromBits(false, 0, 0);  // x − x is +0 when rounding to nearest
            const int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
            if (shift >= 64) {
                hi = lo << (shift - 64);
                lo = 0;
            } else if (shift > 0) {
                hi = (hi << shift) | (lo >> (64 - shift));
                lo <<= shift;
            }
            exponent -= shift;
        }
        return Round(x.negative, exponent, hi, lo);
    }

    static constexpr Extended Multiply(Extended a, Extended b)
    {
        const Class ca = a.Classify(), cb = b.Classify();
        Extended special;
        if (SpecialOperand(a, b, ca, cb, special))
            return special;
        const bool negative = a.Negative() != b.Negative();
        if (ca == Class::Infinity || cb == Class::Infinity) {
            if (ca == Class::Zero || cb == Class::Zero)
                return DefaultNaN();
            return Infinity(negative);
        }
        if (ca == Class::Zero || cb == Class::Zero)
            return FromBits(negative, 0, 0);
        const Unpacked x = a.Unpack(), y = b.Unpack();
        extended_detail::Wide p = extended_detail::Multiply(x.significand, y.significand);
        int exponent = x.exponent + y.exponent;
        if ((p.hi & kIntegerBit) != 0) {
            ++exponent;
        } else {
            p.hi = (p.hi << 1) | (p.lo >> 63);
            p.lo <<= 1;
        }
        return Round(negative, exponent, p.hi, p.lo);
    }

    static constexpr Extended Divide(Extended a, Extended b)
    {
        const Class ca = a.Classify(), cb = b.Classify();
        Extended special;
        if (SpecialOperand(a, b, ca, cb, special))
            return special;
        const bool negative = a.Negative() != b.Negative();
        if (ca == Class::Infinity)
            return cb == Class::Infinity ? DefaultNaN() : Infinity(negative);
        if (cb == Class::Infinity)
            return FromBits(negative, 0, 0);
        if (cb == Class::Zero)
            return ca == Class::Zero ? DefaultNaN() : Infinity(negative);
        if (ca == Class::Zero)
            return FromBits(negative, 0, 0);
        const Unpacked x = a.Unpack(), y = b.Unpack();
        // A 64-bit quotient with its top bit set, then 64 more bits and a sticky one.
        int exponent = x.exponent - y.exponent;
        std::uint64_t hi = x.significand, lo = 0;
        if (x.significand >= y.significand) {
            lo = hi << 63;
            hi >>= 1;
        } else {
            --exponent;
        }
        std::uint64_t remainder = 0;
        const std::uint64_t quotient = extended_detail::Divide(hi, lo, y.significand, remainder);
        if (exponent + kBias > 0) {
            // A normal result rounds on the remainder's side of one half alone.
            const std::uint64_t other = y.significand - remainder;
            std::uint64_t rest = remainder > other ? 0x8000000000000001u : remainder == other ? kIntegerBit : 0;
            if (rest == 0 && remainder != 0)
                rest = 1;
            return Round(negative, exponent, quotient, rest);
        }
        // A subnormal one is shifted first: 64 more quotient bits.
        std::uint64_t rest = extended_detail::Divide(remainder, 0, y.significand, remainder);
        rest |= remainder != 0 ? 1 : 0;
        return Round(negative, exponent, quotient, rest);
    }

    struct MagnitudeKey {
        int exponent;
        std::uint64_t significand;
    };

    static constexpr std::partial_ordering Compare(Extended a, Extended b)
    {
        // Two normal values, the usual case: their fields, exponent then
        // significand, order the magnitudes as the unpacked ones do below.
        const auto normal = [](Extended x) {
            return x.BiasedExponent() != 0 && x.BiasedExponent() != kMaxBiasedExponent &&
                (x.significand_ & kIntegerBit) != 0;
        };
        if (normal(a) && normal(b)) {
            if (a.Negative() != b.Negative())
                return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
            const int ea = a.BiasedExponent(), eb = b.BiasedExponent();
            if (ea == eb && a.significand_ == b.significand_)
                return std::partial_ordering::equivalent;
            const bool smaller = ea != eb ? ea < eb : a.significand_ < b.significand_;
            return smaller != a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        const Class ca = a.Classify(), cb = b.Classify();
        if (ca == Class::NaN || ca == Class::Unsupported || cb == Class::NaN || cb == Class::Unsupported)
            return std::partial_ordering::unordered;
        if (ca == Class::Zero && cb == Class::Zero)
            return std::partial_ordering::equivalent;
        if (a.Negative() != b.Negative())
            return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        // Same sign: compare magnitudes (zero lowest, infinity highest).
        auto magnitude = [](Extended x, Class c) -> MagnitudeKey {
            if (c == Class::Zero)
                return {-1 << 20, 0};
            if (c == Class::Infinity)
                return {1 << 20, 0};
            const Unpacked u = x.Unpack();
            return {u.exponent, u.significand};
        };
        const MagnitudeKey ma = magnitude(a, ca), mb = magnitude(b, cb);
        std::partial_ordering order = std::partial_ordering::equivalent;
        if (ma.exponent != mb.exponent)
            order = ma.exponent < mb.exponent ? std::partial_ordering::less : std::partial_ordering::greater;
        else if (ma.significand != mb.significand)
            order = ma.significand < mb.significand ? std::partial_ordering::less : std::partial_ordering::greater;
        if (a.Negative() && order != std::partial_ordering::equivalent)
            order = order == std::partial_ordering::less ? std::partial_ordering::greater : std::partial_ordering::less;
        return order;
    }
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// p / q, rounded once: Ratio(348, 1000) is the nearest value to 0.348, the same
// as the literal 0.348 read at this precision.
constexpr Extended Ratio(std::uint64_t p, std::uint64_t q)
{
    return Extended(p) / Extended(q);
}

// The integer part of a finite value, towards zero, exactly (no rounding:
// only fraction bits are dropped). Infinities and NaNs come back as they are.
constexpr Extended Truncated(Extended value)
{
    if (!value.IsFinite())
        return value;
    const Extended::ScaledInteger x = value.AsScaledInteger();
    if (x.quantum >= 0)
        return value;
    if (x.quantum <= -Extended::kSignificandBits)
        return value.Negative() ? -Extended(0) : Extended(0);
    const std::uint64_t whole = x.significand >> -x.quantum;
    const Extended magnitude = Extended(whole);
    return value.Negative() ? -magnitude : magnitude;
}

// 10^k is exact while 5^k fits in the significand (the rest is the exponent).
inline constexpr int kMaxExactPowerOf10 = static_cast<int>(std::size(kPowersOf5)) - 1;

namespace extended_detail {

inline constexpr std::array<Extended, kMaxExactPowerOf10 + 1> kExactPowersOf10 = [] {
    std::array<Extended, kMaxExactPowerOf10 + 1> powers{};
    for (int k = 0; k <= kMaxExactPowerOf10; ++k) {
        const std::uint64_t five = kPowersOf5[static_cast<std::size_t>(k)];
        const int shift = std::countl_zero(five);
        powers[static_cast<std::size_t>(k)] = Extended::FromScaledInteger(five << shift, k - shift);
    }
    return powers;
}();

}  // namespace extended_detail

// digits × 10^exponent for |exponent| <= kMaxExactPowerOf10: both factors are
// exact, so their product or quotient is rounded once, to the nearest value.
constexpr Extended ScaledByPowerOf10(std::uint64_t digits, int exponent)
{
    if (exponent == 0)
        return Extended(digits);
    if (exponent > 0)
        return Extended(digits) * extended_detail::kExactPowersOf10[static_cast<std::size_t>(exponent)];
    return Extended(digits) / extended_detail::kExactPowersOf10[static_cast<std::size_t>(-exponent)];
}

namespace extended_literals {

// A decimal constant written as it reads, 0.348_ext or 2.5e-3_ext: at most 19
// significant digits and a power of ten of at most kMaxExactPowerOf10, so that
// the value is ScaledByPowerOf10, the nearest value to the decimal. Anything
// else does not compile.
consteval Extended operator""_ext(const char *text)
{
    std::uint64_t digits = 0;
    int significant = 0, scale = 0, exponent = 0;
    bool afterPoint = false, exponentNegative = false;
    const char *c = text;
    for (; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
        if (*c == '.') {
            afterPoint = true;
            continue;
        }
        if (*c < '0' || *c > '9')
            throw "not a decimal literal";
        if (digits != 0 || *c != '0')
            ++significant;
        if (significant > 19)
            throw "more than 19 significant digits";
        digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
        if (afterPoint)
            --scale;
    }
    if (*c != '\0') {
        ++c;
        if (*c == '+' || *c == '-')
            exponentNegative = *c++ == '-';
        for (; *c != '\0'; ++c)
            exponent = exponent * 10 + (*c - '0');
    }
    scale += exponentNegative ? -exponent : exponent;
    if (scale < -kMaxExactPowerOf10 || scale > kMaxExactPowerOf10)
        throw "power of ten beyond the exact ones";
    return ScaledByPowerOf10(digits, scale);
}

}  // namespace extended_literals

// "sxxx:mmmmmmmmmmmmmmmm": the sign and exponent field, then the significand, in hex.
std::string HexBits(Extended value);

// Writes HexBits: test failures show the exact value.
std::ostream &operator<<(std::ostream &out, Extended value);

}  // namespace truba::number

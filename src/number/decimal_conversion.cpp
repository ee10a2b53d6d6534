#include "number/decimal_conversion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "number/big_unsigned.h"
#include "number/decimal_digits.h"
#include "number/decimal_midpoint.h"

namespace truba::number {

namespace {

// A text with more digits than this that can change its rounding is rounded
// from this many leading digits; only when they leave two neighbours open is
// it compared with their midpoint (NearestToLong).
constexpr std::size_t kLeadingDigits = 40;
constexpr long long kMaxDecimalOrder = 4933;   // 10^4933 is beyond the range
constexpr long long kMinDecimalOrder = -4950;  // 10^-4951 is below half the smallest subnormal

// |x| × 10^scale as a 64-bit quotient and the side of one half its fraction
// lies on, from one 64×64-bit product and a shift, both exact: when 5^scale
// fits in 64 bits and the quotient does too. nullopt otherwise.
std::optional<SmallQuotient> ScaleExactly(const Extended::ScaledInteger &x, int scale)
{
    if (scale < 0 || scale >= static_cast<int>(kPowersOf5.size()))
        return std::nullopt;
    const extended_detail::Wide p =
        extended_detail::Multiply(x.significand, kPowersOf5[static_cast<std::size_t>(scale)]);
    // |x| × 10^scale = p × 2^-n. The digits are below 2^64 while p is at
    // least 2^63 for a normal x (and the shift is large for a subnormal), so
    // n is positive and small; the test only guards the shifts below (and
    // anything else takes the long way).
    const int n = -(x.quantum + scale);
    if (n <= 0 || n >= 128 || (n < 64 && (p.hi >> n) != 0))
        return std::nullopt;
    std::uint64_t quotient = 0, restHigh = 0, restLow = 0, halfHigh = 0, halfLow = 0;
    if (n < 64) {
        quotient = (p.hi << (64 - n)) | (p.lo >> n);
        restLow = p.lo & ((std::uint64_t{1} << n) - 1);
        halfLow = std::uint64_t{1} << (n - 1);
    } else if (n == 64) {
        quotient = p.hi;
        restLow = p.lo;
        halfLow = std::uint64_t{1} << 63;
    } else {
        quotient = p.hi >> (n - 64);
        restHigh = p.hi & ((std::uint64_t{1} << (n - 64)) - 1);
        restLow = p.lo;
        halfHigh = std::uint64_t{1} << (n - 65);
    }
    int versusHalf = 0;
    if (restHigh != halfHigh)
        versusHalf = restHigh < halfHigh ? -1 : 1;
    else if (restLow != halfLow)
        versusHalf = restLow < halfLow ? -1 : 1;
    return SmallQuotient{quotient, versusHalf};
}

// The same for any scale, as a fraction of big integers.
SmallQuotient ScaleByBigFraction(const Extended::ScaledInteger &x, int scale)
{
    BigUnsigned numerator(x.significand);
    BigUnsigned denominator(1);
    if (x.quantum >= 0)
        numerator.ShiftLeft(x.quantum);
    else
        denominator.ShiftLeft(-x.quantum);
    if (scale >= 0)
        numerator.MultiplyByPowerOf10(scale);
    else
        denominator.MultiplyByPowerOf10(-scale);

    return DivideToSmallQuotient(std::move(numerator), std::move(denominator));
}

bool RoundsUp(const SmallQuotient &q)
{
    return q.remainderVersusHalf > 0 || (q.remainderVersusHalf == 0 && (q.quotient & 1) != 0);
}

// numerator / denominator rounded to the nearest extended value, ties to
// even; nullopt beyond the largest finite one. numerator > 0.
std::optional<Extended> NearestToFraction(BigUnsigned numerator, BigUnsigned denominator)
{
    // The exponent of the leading bit: b or b - 1.
    int leading = numerator.BitLength() - denominator.BitLength();
    {
        BigUnsigned n = numerator, d = denominator;
        if (leading >= 0)
            d.ShiftLeft(leading);
        else
            n.ShiftLeft(-leading);
        if (Compare(n, d) < 0)
            --leading;
    }
    if (leading > Extended::kMaxExponent)
        return std::nullopt;

    int quantum = std::max(leading - (Extended::kSignificandBits - 1), Extended::kMinQuantum);
    if (quantum < 0)
        numerator.ShiftLeft(-quantum);
    else
        denominator.ShiftLeft(quantum);
    const SmallQuotient q = DivideToSmallQuotient(std::move(numerator), std::move(denominator));
    std::uint64_t significand = q.quotient;
    if (RoundsUp(q)) {
        if (significand == UINT64_MAX) {
            significand = std::uint64_t{1} << 63;
            ++quantum;
        } else {
            ++significand;
        }
    }
    if (significand != 0 && quantum + static_cast<int>(std::bit_width(significand)) - 1 > Extended::kMaxExponent)
        return std::nullopt;
    return Extended::FromScaledInteger(significand, quantum);
}

// digits × 10^exponent, the digits converted whole: for a few of them.
std::optional<Extended> NearestToShort(std::string_view digits, long long exponent)
{
    BigUnsigned numerator = BigUnsigned::FromDecimal(digits);
    BigUnsigned denominator(1);
    if (exponent >= 0)
        numerator.MultiplyByPowerOf10(static_cast<int>(exponent));
    else
        denominator.MultiplyByPowerOf10(static_cast<int>(-exponent));
    return NearestToFraction(std::move(numerator), std::move(denominator));
}

// 0.digits × 10^order for more than kLeadingDigits digits. The value lies in
// [t, t + u), t its leading digits cut and u one unit in the last of them;
// rounding is monotonic, so when both ends round alike that is the answer.
// Otherwise u is far below one step of the format, so they round to two
// neighbours, and the side of their midpoint decides.
std::optional<Extended> NearestToLong(std::string_view digits, long long order)
{
    const BigUnsigned cut = BigUnsigned::FromDecimal(digits.substr(0, kLeadingDigits));
    BigUnsigned next = cut;
    next.MultiplyAdd(1, 1);
    const long long exponent = order - static_cast<long long>(kLeadingDigits);
    BigUnsigned power(1);  // 10^|exponent|, for both ends
    power.MultiplyByPowerOf10(static_cast<int>(exponent >= 0 ? exponent : -exponent));

    std::optional<Extended> below, above;
    if (exponent >= 0) {
        below = NearestToFraction(Multiply(cut, power), BigUnsigned(1));
        above = NearestToFraction(Multiply(next, power), BigUnsigned(1));
    } else {
        below = NearestToFraction(cut, power);
        above = NearestToFraction(std::move(next), std::move(power));
    }
    if (!below || (above && *above == *below))
        return below;

    const Extended::ScaledInteger lower = below->AsScaledInteger();
    const int side = CompareWithMidpoint(digits, order, lower.significand, lower.quantum);
    const bool lowerIsEven = (lower.significand & 1) == 0;
    return side < 0 || (side == 0 && lowerIsEven) ? below : above;
}

// digits × 10^exponent; digits neither start nor end with a zero.
std::optional<Extended> NearestToDigits(std::string_view digits, long long exponent)
{
    // value < 10^order and >= 10^(order - 1)
    const long long order = static_cast<long long>(digits.size()) + exponent;
    if (order - 1 >= kMaxDecimalOrder)
        return std::nullopt;
    if (order < kMinDecimalOrder)
        return Extended();

    // Every point where rounding changes near the value (a representable value
    // or the midpoint of two) is a multiple of 2^(q - 1), q the quantum of the
    // value's binade, so its decimal digits end at 10^min(0, q - 1). Digits
    // below that can be cut, keeping a sticky digit. From a lower bound of the
    // binary exponent: floor((order - 1) × log2 10), rounded down once more.
    const long long scaled = (order - 1) * 3'321'928'095LL;
    const long long leadingBound =
        (scaled >= 0 ? scaled / 1'000'000'000LL : -((-scaled + 999'999'999LL) / 1'000'000'000LL)) - 1;
    const long long quantumBound =
        std::max<long long>(leadingBound - (Extended::kSignificandBits - 1), Extended::kMinQuantum);
    const auto needed = static_cast<std::size_t>(order - std::min<long long>(0, quantumBound - 1) + 1);

    if (std::min(digits.size(), needed) > kLeadingDigits)
        return NearestToLong(digits, order);
    if (digits.size() <= needed)
        return NearestToShort(digits, exponent);
    std::string kept(digits.substr(0, needed));
    kept += '1';  // the dropped digits are not all zero (trailing zeros were cut)
    return NearestToShort(kept, exponent + static_cast<long long>(digits.size() - needed - 1));
}

// Leading zeros of the integer part (and of the fraction, when the integer
// part is all zeros) and trailing zeros of the fraction (and of the integer
// part, when the fraction is all zeros) go; the exponent keeps the value.
void TrimZeros(std::string_view &intDigits, std::string_view &fracDigits, long long &exponent)
{
    const auto dropLeading = [](std::string_view &digits) {
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    };
    const auto dropTrailing = [&exponent](std::string_view &digits) {
        const std::size_t kept = digits.find_last_not_of('0') + 1;  // 0 when all are zeros
        exponent += static_cast<long long>(digits.size() - kept);
        digits = digits.substr(0, kept);
    };
    dropLeading(intDigits);
    if (intDigits.empty())
        dropLeading(fracDigits);
    dropTrailing(fracDigits);
    if (fracDigits.empty())
        dropTrailing(intDigits);
}

}  // namespace

std::optional<Extended> DecimalToExtended(std::string_view intDigits, std::string_view fracDigits, long long exponent)
{
    TrimZeros(intDigits, fracDigits, exponent);
    const std::size_t count = intDigits.size() + fracDigits.size();
    if (count == 0)
        return Extended();
    // Most texts have few digits: one rounded operation (both factors are
    // exact), no copy.
    if (count <= kDigitsIn64Bits && exponent >= -kMaxExactPowerOf10 && exponent <= kMaxExactPowerOf10) {
        const std::uint64_t digits = DigitsValue(intDigits) * kPowersOf10[fracDigits.size()] + DigitsValue(fracDigits);
        return ScaledByPowerOf10(digits, static_cast<int>(exponent));
    }
    std::string digits(intDigits);
    digits.append(fracDigits);
    return NearestToDigits(digits, exponent);
}

DecimalForm ExtendedToDecimalForm(Extended value, int count)
{
    const Extended::ScaledInteger x = value.AsScaledInteger();
    if (x.significand == 0)
        return {0, 0};

    const std::uint64_t lowest = kPowersOf10[static_cast<std::size_t>(count - 1)];

    // First guess of the decimal exponent, floor(binary exponent × log10 2) in
    // fixed point (never off by more than one); corrected below.
    const long long binaryExponent = x.quantum + static_cast<int>(std::bit_width(x.significand)) - 1;
    int decimalExponent = static_cast<int>((binaryExponent * 1'292'913'986LL) >> 32);
    for (;;) {
        // digits = |value| × 10^(count - 1 - decimalExponent)
        const int scale = count - 1 - decimalExponent;
        const std::optional<SmallQuotient> fast = ScaleExactly(x, scale);
        const SmallQuotient q = fast ? *fast : ScaleByBigFraction(x, scale);
        if (q.quotient >= lowest * 10) {
            ++decimalExponent;
            continue;
        }
        if (q.quotient < lowest) {
            --decimalExponent;
            continue;
        }
        std::uint64_t rounded = q.quotient + (RoundsUp(q) ? 1 : 0);
        if (rounded == lowest * 10) {
            rounded = lowest;
            ++decimalExponent;
        }
        return {rounded, decimalExponent};
    }
}

SignificantDigits ExtendedToDecimal(Extended value, int count)
{
    const DecimalForm form = ExtendedToDecimalForm(value, count);
    if (form.digits == 0)
        return {std::string(static_cast<std::size_t>(count), '0'), 0};
    return {std::to_string(form.digits), form.exponent};
}

}  // namespace truba::number

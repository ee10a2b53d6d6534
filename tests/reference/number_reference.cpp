/*
 * Converts between decimal text and 64-bit-significand extended values with big integers, so that
 * each conversion rounds an exact quotient. Reading splits the text with MatchGrammar, turns it
 * into a digit string and a power of ten, and Read forms a fraction from them that RoundQuotient
 * rounds to binary and FromParts packs. Writing goes the other way: Split unpacks the value,
 * RoundedDigits finds its decimal digits, and WriteForm rounds those again and lays them out. Both
 * directions share the scale significand * 2^exponent, with the significand as a whole number, and
 * the exponent limits below.
 */
#include "number_reference.h"

#include <algorithm>
#include <cstdint>

#include <boost/multiprecision/cpp_int.hpp>

namespace reference {

namespace {

using boost::multiprecision::cpp_int;

// Biased exponent 1 gives 1 - 16383 - 63 = -16445, and subnormals share that scale.
constexpr long kSubnormalExponent = -16445;  // exponent of the smallest subnormal's bit
// The highest finite biased exponent is 32766, and 32766 - 16383 - 63 = 16320.
constexpr long kTopExponent = 16320;         // (2^64 - 1) * 2^16320 is the largest value
constexpr int kExponentBias = 16383;

// Returns 2^63 for 63 and 2^64 for any other argument, so pass only 63 or 64. The statics save
// rebuilding the big numbers on each turn of the rounding loop.
const cpp_int &TwoToThe(unsigned bits)
{
    static const cpp_int p63 = cpp_int(1) << 63;
    static const cpp_int p64 = cpp_int(1) << 64;
    return bits == 63 ? p63 : p64;
}

// An empty text passes, which is what lets "5." and ".5" through the grammar.
bool AllOf(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// num / den rounded to significand * 2^exponent with a 64-bit significand,
// ties to even; below the normal range the exponent stays at the subnormal one.
void RoundQuotient(const cpp_int &num, const cpp_int &den, cpp_int &significand, long &exponent)
{
    // Both numbers must be positive, since msb has no answer for zero. The quotient lies between
    // 2^(estimate-1) and 2^(estimate+1), so the first exponent is right or one too high. For 1/10
    // the estimate is 0 - 3 = -3 and the exponent -66; 2^66/10 is below 2^63, so the loop settles
    // on -67.
    const long estimate = static_cast<long>(msb(num)) - static_cast<long>(msb(den));
    exponent = std::max(estimate - 63, kSubnormalExponent);
    for (;;) {
        cpp_int n = num;
        cpp_int d = den;
        // Scaling one side up instead of the other down keeps the division exact: no bits are lost
        // before the remainder is taken.
        if (exponent >= 0)
            d <<= static_cast<unsigned>(exponent);
        else
            n <<= static_cast<unsigned>(-exponent);
        cpp_int remainder;
        divide_qr(n, d, significand, remainder);
        if (significand >= TwoToThe(64)) {
            ++exponent;
            continue;
        }
        // At the subnormal exponent a short significand is kept as it is; going lower would give a
        // scale the format cannot hold.
        if (significand < TwoToThe(63) && exponent > kSubnormalExponent) {
            --exponent;
            continue;
        }
        // Twice the remainder against the divisor tells below, at or above half without fractions.
        // On a tie only an odd significand moves up, so exactly half the smallest subnormal stays
        // 0.
        const int half = cpp_int(remainder << 1).compare(d);
        if (half > 0 || (half == 0 && bit_test(significand, 0)))
            ++significand;
        // Rounding up 2^64 - 1 needs a 65th bit. Halving gives 2^63 at the next exponent, the same
        // value, and may push the exponent past kTopExponent, which Read tests afterwards.
        if (significand == TwoToThe(64)) {
            significand >>= 1;
            ++exponent;
        }
        return;
    }
}

// Digits to an integer 19 at a time: one pass over the growing number per
// chunk rather than per digit, which matters for 32,767-digit texts.
cpp_int FromDigits(std::string_view digits)
{
    cpp_int value = 0;
    for (std::size_t i = 0; i < digits.size(); i += 19) {
        const std::string_view chunk = digits.substr(i, 19);
        // Nineteen digits are the most that fit: both 10^19 - 1 and the scale 10^19 are below
        // 2^64. A shorter last chunk gets a smaller scale, so 23 digits are taken as 19 and then 4
        // with scale 10^4.
        std::uint64_t part = 0;
        std::uint64_t scale = 1;
        for (const char c : chunk) {
            part = part * 10 + static_cast<std::uint64_t>(c - '0');
            scale *= 10;
        }
        value *= scale;
        value += part;
    }
    return value;
}

struct Parts {
    bool negative = false;
    std::uint64_t significand = 0;
    long exponent = 0;  // |value| = significand * 2^exponent
};

Parts Split(Extended value)
{
    Parts parts;
    parts.significand = value.Significand();
    parts.negative = value.Negative();
    const long biased = value.BiasedExponent();
    // Biased exponent 0 uses the scale of biased exponent 1, not one lower. For 1.0 the biased
    // exponent 16383 gives -63, with significand 2^63.
    parts.exponent = biased == 0 ? kSubnormalExponent : biased - kExponentBias - 63;
    return parts;
}

}  // namespace

// The views in the result point into the caller's text, which must outlive them. A rejected text
// may leave some fields filled, so accepted has to be tested first. Only leading spaces are
// skipped; a trailing one fails the digit test.
Grammar MatchGrammar(std::string_view text)
{
    Grammar grammar;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return grammar;
    std::string_view rest = text.substr(first);
    if (rest.front() == '+' || rest.front() == '-') {
        grammar.negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty())
        return grammar;

    const std::size_t e = rest.find_first_of("eE");
    const std::string_view mantissa = rest.substr(0, e);
    const std::size_t point = mantissa.find('.');
    grammar.intDigits = mantissa.substr(0, point);
    // A second point stays inside fracDigits and is refused there as a non-digit.
    if (point != std::string_view::npos)
        grammar.fracDigits = mantissa.substr(point + 1);
    if (!AllOf(grammar.intDigits, "0123456789") || !AllOf(grammar.fracDigits, "0123456789"))
        return grammar;
    if (e != std::string_view::npos) {
        std::string_view exponent = rest.substr(e + 1);
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            grammar.expNegative = exponent.front() == '-';
            exponent.remove_prefix(1);
        }
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (exponent.empty() || !AllOf(exponent, "0123456789"))
            return grammar;
        grammar.expDigits = exponent;
    }
    grammar.accepted = true;
    return grammar;
}

Extended FromParts(bool negative, unsigned long long significand, long exponent)
{
    // Normalise to a significand with its top bit set, or to the subnormal exponent.
    while (significand != 0 && significand < (1ULL << 63) && exponent > kSubnormalExponent) {
        significand <<= 1;
        --exponent;
    }
    std::uint16_t biased = 0;
    // The exponent must already be in range, as nothing is checked here; Read ensures it. A
    // significand still below 2^63 is zero or subnormal and keeps biased exponent 0. For
    // significand 1 and exponent 0, 63 shifts give 2^63 and -63, hence 16383.
    if (significand >= (1ULL << 63))
        biased = static_cast<std::uint16_t>(exponent + 63 + kExponentBias);
    return Extended::FromBits(negative, biased, significand);
}

ReadResult Read(std::string_view text)
{
    const Grammar grammar = MatchGrammar(text);
    if (!grammar.accepted)
        return {ReadStatus::SyntaxError, 0};

    // The point is dropped and paid for in the exponent: "12.50" becomes "1250" with -2, and after
    // the trailing zero goes, "125" with -1.
    std::string digits = std::string(grammar.intDigits) + std::string(grammar.fracDigits);
    long long exponent = -static_cast<long long>(grammar.fracDigits.size());
    // A zero returns here whatever its exponent says, keeping its sign; RoundQuotient could not
    // take it.
    const std::size_t firstDigit = digits.find_first_not_of('0');
    if (firstDigit == std::string::npos)
        return {ReadStatus::Ok, grammar.negative ? -Extended() : Extended()};
    const std::size_t lastDigit = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - lastDigit);
    digits = digits.substr(firstDigit, lastDigit + 1 - firstDigit);

    // Any exponent beyond a few thousand decides the outcome alone.
    const std::string_view expDigits =
        grammar.expDigits.substr(std::min(grammar.expDigits.find_first_not_of('0'), grammar.expDigits.size()));
    // With leading zeros gone, more than nine digits means at least 10^9. Nine or fewer cannot
    // overflow the sum below.
    if (expDigits.size() > 9)
        return grammar.expNegative ? ReadResult{ReadStatus::Ok, grammar.negative ? -Extended() : Extended()}
                                   : ReadResult{ReadStatus::Overflow, 0};
    long long written = 0;
    for (const char c : expDigits)
        written = written * 10 + (c - '0');
    exponent += grammar.expNegative ? -written : written;

    // The value lies in [10^(order-1), 10^order). The largest value is about
    // 1.19e4932 and half the smallest subnormal about 1.8e-4951.
    const long long order = static_cast<long long>(digits.size()) + exponent;
    // For "125" with exponent -1 the order is 2, as 12.5 lies in [10, 100). Order 4933 still holds
    // the largest value, so it goes on to the exact test. These two cuts also bound the powers of
    // ten computed below.
    if (order > 4933)
        return {ReadStatus::Overflow, 0};
    if (order < -4950)
        return {ReadStatus::Ok, grammar.negative ? -Extended() : Extended()};

    cpp_int num = FromDigits(digits);
    cpp_int den = 1;
    if (exponent >= 0)
        num *= pow(cpp_int(10), static_cast<unsigned>(exponent));
    else
        den = pow(cpp_int(10), static_cast<unsigned>(-exponent));
    cpp_int significand;
    long binaryExponent = 0;
    RoundQuotient(num, den, significand, binaryExponent);
    // Tested after rounding, because a value just above the largest may round down to it, or up to
    // 2^64 * 2^16320 and out of range.
    if (binaryExponent > kTopExponent)
        return {ReadStatus::Overflow, 0};
    return {ReadStatus::Ok, FromParts(grammar.negative, significand.convert_to<unsigned long long>(), binaryExponent)};
}

Digits RoundedDigits(Extended value, int count)
{
    const Parts parts = Split(value);
    if (parts.significand == 0)
        return {std::string(static_cast<std::size_t>(count), '0'), 0};

    // A quotient in [low, high) has exactly count digits, so count must be at least 1.
    const cpp_int low = pow(cpp_int(10), static_cast<unsigned>(count - 1));
    const cpp_int high = low * 10;
    // A first guess at the decimal exponent from the binary one (log10 2 is
    // about 0.30103); the loop corrects it by whole steps.
    const long bits = static_cast<long>(msb(cpp_int(parts.significand))) + parts.exponent;
    // Integer division truncates towards zero, so the negative branch adds 99999 to round down
    // instead: bits = -10 gives -4, right for 2^-10 = 0.00097. For 12, bits = 3 gives 0 and the
    // loop steps up to 1.
    long exponent = bits >= 0 ? bits * 30103 / 100000 : -((-bits * 30103 + 99999) / 100000);
    for (;;) {
        // quotient = floor(|value| / 10^place), place being the last digit's.
        const long place = exponent - count + 1;
        cpp_int num = parts.significand;
        cpp_int den = 1;
        if (parts.exponent >= 0)
            num <<= static_cast<unsigned>(parts.exponent);
        else
            den <<= static_cast<unsigned>(-parts.exponent);
        if (place >= 0)
            den *= pow(cpp_int(10), static_cast<unsigned>(place));
        else
            num *= pow(cpp_int(10), static_cast<unsigned>(-place));
        cpp_int quotient, remainder;
        divide_qr(num, den, quotient, remainder);
        if (quotient >= high) {
            ++exponent;
            continue;
        }
        if (quotient < low) {
            --exponent;
            continue;
        }
        const int half = cpp_int(remainder << 1).compare(den);
        if (half > 0 || (half == 0 && bit_test(quotient, 0)))
            ++quotient;
        // All nines rounded up gain a digit. With count 2, 99.7 goes from 99 to 100 and is
        // returned as "10" with exponent 2.
        if (quotient == high) {
            quotient = low;
            ++exponent;
        }
        return {quotient.str(), static_cast<int>(exponent)};
    }
}

bool SignBit(Extended value)
{
    return Split(value).negative;
}

// Rounds twice on purpose: to 18 digits with ties to even, then halves away from zero. The second
// step sees only the 18 digits, so 0.15 at one decimal gives 0.2 whichever side of 0.15 the binary
// value lies.
std::string Write(Extended value, int precision, int decimals, std::string_view separator)
{
    return WriteForm(RoundedDigits(value, 18), SignBit(value), precision, decimals, separator);
}

std::string WriteForm(const Digits &form, bool negative, int precision, int decimals, std::string_view separator)
{
    // The 18-digit form as one integer, rounded at the last kept place by
    // integer arithmetic: digits ~ form * 10^(exponent - 17).
    const std::uint64_t formDigits = std::stoull(form.digits);
    // The coarser of the two limits wins. For 1234.5678 with precision 6 and 2 decimals both give
    // -2; the shift is 12 and kept becomes 123457.
    const int place = std::max(form.exponent + 1 - precision, -decimals);
    const int shift = place - (form.exponent - 17);  // >= 0 since precision <= 18
    std::uint64_t kept = 0;
    // Beyond a shift of 18 the value is under a tenth of the last place and rounds to 0, and the
    // power could outgrow 64 bits. At exactly 18 it can still round up to 1.
    if (shift <= 18) {
        std::uint64_t power = 1;
        for (int i = 0; i < shift; ++i)
            power *= 10;
        kept = formDigits / power;
        // Without the shift > 0 test, power / 2 would be 0 and an exact form would be raised by
        // one.
        if (shift > 0 && formDigits % power >= power / 2)
            ++kept;  // halves away from zero
    }

    std::string out;
    // A result that rounds to zero loses its minus sign.
    if (kept == 0) {
        out = "0";
        if (decimals > 0) {
            out.append(separator);
            out.append(static_cast<std::size_t>(decimals), '0');
        }
        return out;
    }

    std::string digits = std::to_string(kept);
    // Taken from the rounded digits so that a carry counts: 999999.5 at precision 6 and no
    // decimals becomes 1000000, top 6, and is written as 1E6.
    const int top = place + static_cast<int>(digits.size()) - 1;  // exponent of the first digit
    if (negative)
        out += '-';
    if (top + 1 > precision) {
        digits.erase(digits.find_last_not_of('0') + 1);
        out += digits[0];
        if (digits.size() > 1) {
            out.append(separator);
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(top);
        return out;
    }
    // Places outside the kept digits read as '0', which supplies both the zeros after the point in
    // 0.05 and the padding in 123457.00.
    auto digitAt = [&](int power) {
        const int index = top - power;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    };
    for (int power = std::max(top, 0); power >= 0; --power)
        out += digitAt(power);
    if (decimals > 0) {
        out.append(separator);
        for (int power = -1; power >= -decimals; --power)
            out += digitAt(power);
    }
    return out;
}

Pair MassPerMetrePair(Extended mass)
{
    // 0.1 rounded to 64 bits
    const Extended tenth = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);
    // The bounds are strict, so a mass equal to one takes the fewer decimals. Reading "0.1" gives
    // exactly this tenth, and so 3 decimals.
    return {6, mass < tenth ? 4 : mass < 1 ? 3 : mass < 100 ? 2 : 1};
}

Pair TotalMassPair(Extended mass)
{
    // Precision 8 keeps whole masses up to 99999999 in fixed form; at 6, 1234567 would turn into
    // exponent form.
    return mass < 10 ? Pair{6, 2} : mass < 1000 ? Pair{6, 1} : Pair{8, 0};
}

}  // namespace reference

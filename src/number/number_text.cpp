#include "number/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "number/decimal_conversion.h"
#include "number/decimal_digits.h"

namespace truba::number {

namespace {

constexpr int kDecimalFormDigits = 18;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr long long kExponentCap = 1'000'000'000'000LL;  // far beyond any extended value

long long SaturatedExponent(std::string_view digits, bool negative)
{
    long long exponent = 0;
    for (char c : digits)
        exponent = std::min(kExponentCap, exponent * 10 + (c - '0'));
    return negative ? -exponent : exponent;
}

}  // namespace

ReadResult ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return {};

    const std::size_t intStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const std::string_view intDigits = text.substr(intStart, i - intStart);
    std::string_view fracDigits;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        fracDigits = text.substr(fracStart, i - fracStart);
    }

    std::string_view expDigits;
    bool expNegative = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        const std::size_t expStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        expDigits = text.substr(expStart, i - expStart);
        if (expDigits.empty())
            return {};
    }
    if (i != text.size())
        return {};

    // The digits as one integer, scaled by the exponent less the decimal places.
    const long long exponent = SaturatedExponent(expDigits, expNegative) - static_cast<long long>(fracDigits.size());
    const std::optional<Extended> value = DecimalToExtended(intDigits, fracDigits, exponent);
    if (!value)
        return {ReadStatus::Overflow, 0};
    return {ReadStatus::Ok, negative ? -*value : *value};
}

std::string WriteNumber(Extended value, int precision, int decimals, std::string_view decimalSeparator)
{
    // The 18-digit decimal form: digits d0 d1 … d17 as one integer, and the exponent of d0.
    const DecimalForm form = ExtendedToDecimalForm(value, kDecimalFormDigits);
    int exponent = form.exponent;

    // Keep at most `precision` significant digits and `decimals` decimal places,
    // halves away from zero, then drop trailing zeros.
    const int kept = std::min(precision, exponent + 1 + decimals);
    std::uint64_t keptDigits = 0;
    if (kept >= 0 && form.digits != 0) {
        const std::uint64_t unit = kPowersOf10[kDecimalFormDigits - kept];  // of the last kept digit
        keptDigits = form.digits / unit;
        if (form.digits % unit >= unit / 2 && unit > 1)
            ++keptDigits;
        if (keptDigits == kPowersOf10[kept]) {  // carried into a new digit
            keptDigits = 1;
            ++exponent;
        }
        while (keptDigits != 0 && keptDigits % 10 == 0)
            keptDigits /= 10;
    }
    char buffer[24];
    const std::string_view rounded(buffer,
        keptDigits == 0
            ? 0
            : static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, keptDigits).ptr - buffer));

    if (rounded.empty()) {  // rounds to zero: written without a sign
        std::string zero(1, '0');
        if (decimals > 0) {
            zero.append(decimalSeparator);
            zero.append(static_cast<std::size_t>(decimals), '0');
        }
        return zero;
    }
    // Written in place, not a character at a time: a long order writes
    // several numbers on every line.
    const bool negative = value.Negative();  // not zero: it did not round to zero
    const auto digitAt = [&](int power) {    // digit of 10^power in the rounded value
        const int index = exponent - power;
        return index >= 0 && index < static_cast<int>(rounded.size()) ? rounded[static_cast<std::size_t>(index)] : '0';
    };
    std::string out;
    if (exponent + 1 > precision) {
        out.reserve(rounded.size() + decimalSeparator.size() + 8);
        if (negative)
            out += '-';
        out += rounded[0];
        if (rounded.size() > 1) {
            out.append(decimalSeparator);
            out.append(rounded, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
        return out;
    }

    // Sized once and filled in place.
    const std::size_t integerDigits = exponent < 0 ? 1 : static_cast<std::size_t>(exponent) + 1;
    const std::size_t decimalPart = decimals > 0 ? decimalSeparator.size() + static_cast<std::size_t>(decimals) : 0;
    out.resize((negative ? 1 : 0) + integerDigits + decimalPart);
    char *at = out.data();
    if (negative)
        *at++ = '-';
    if (exponent < 0) {
        *at++ = '0';
    } else {
        for (int power = exponent; power >= 0; --power)
            *at++ = digitAt(power);
    }
    if (decimals > 0) {
        at = std::copy(decimalSeparator.begin(), decimalSeparator.end(), at);
        for (int power = -1; power >= -decimals; --power)
            *at++ = digitAt(power);
    }
    return out;
}

}  // namespace truba::number

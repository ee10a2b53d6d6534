#include "orders/money.h"

#include <limits>
#include <string>

namespace truba::orders {

namespace {

using Digits = Decimal::Digits;

constexpr Digits kMostDigits = std::numeric_limits<Digits>::max();
constexpr int kMostScale = 60;        // beyond, a price is no price
constexpr int kMostExponent = 10000;  // read, then refused by scale

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// digits / 10^places rounded half away from zero, exactly.
Digits Rounded(Digits digits, int places)
{
    Digits divisor = 1;
    for (int i = 0; i < places; ++i) {
        if (divisor > kMostDigits / 10)
            return 0;  // the number is below half a unit
        divisor *= 10;
    }
    const Digits whole = digits / divisor;
    const Digits rest = digits % divisor;
    return rest >= divisor - rest ? whole + 1 : whole;
}

}  // namespace

DecimalRead ReadDecimal(std::string_view text)
{
    DecimalRead read;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Decimal value;
    bool anyDigit = false;
    bool overflow = false;
    bool point = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == ',' || c == '.') && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        anyDigit = true;
        const auto digit = static_cast<Digits>(c - '0');
        if (value.digits > (kMostDigits - digit) / 10) {
            // Past 38 digits: the integer part overflows, a fraction's last
            // digits are beyond any kopeck.
            if (!point)
                overflow = true;
            continue;
        }
        value.digits = value.digits * 10 + digit;
        if (point)
            ++value.scale;
    }
    if (!anyDigit)
        return read;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E')
            return read;
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        if (i == text.size())
            return read;
        int exponent = 0;
        for (; i < text.size(); ++i) {
            if (!IsDigit(text[i]))
                return read;
            exponent = exponent < kMostExponent ? exponent * 10 + (text[i] - '0') : exponent;
        }
        value.scale += negativeExponent ? exponent : -exponent;
    }
    // A positive exponent on digits: they take it as long as they can.
    while (value.scale < 0 && !overflow) {
        if (value.digits > kMostDigits / 10)
            overflow = true;
        else {
            value.digits *= 10;
            ++value.scale;
        }
    }
    if (value.digits == 0) {
        read.status = DecimalStatus::Ok;
        read.value = Decimal{};
        return read;
    }
    if (overflow) {
        read.status = DecimalStatus::Overflow;
        return read;
    }
    if (negative) {
        read.status = DecimalStatus::Negative;
        return read;
    }
    // Too small to be a kopeck of anything the order holds: a price of 0.
    if (value.scale > kMostScale)
        value = Decimal{};
    read.status = DecimalStatus::Ok;
    read.value = value;
    return read;
}

int DecimalsOf(Decimal value)
{
    int scale = value.scale;
    while (scale > 0 && value.digits % 10 == 0) {
        value.digits /= 10;
        --scale;
    }
    return value.digits == 0 ? 0 : scale;
}

Decimal Times(Decimal value, std::uint64_t whole)
{
    if (whole != 0 && value.digits > kMostDigits / whole) {
        // Drop digits of the fraction until the product fits; none is a
        // kopeck's when the product is this large.
        while (value.scale > 0 && value.digits > kMostDigits / whole) {
            value.digits = Rounded(value.digits, 1);
            --value.scale;
        }
        if (value.digits > kMostDigits / whole)
            return Decimal{kMostDigits, 0};
    }
    value.digits *= whole;
    return value;
}

bool IsBelow(Decimal value, std::uint64_t whole)
{
    Digits limit = whole;
    for (int i = 0; i < value.scale; ++i) {
        if (limit > kMostDigits / 10)
            return true;
        limit *= 10;
    }
    return value.digits < limit;
}

std::optional<Kopecks> CostOf(Decimal quantity, Decimal price)
{
    // Trailing zeros take no room.
    for (Decimal *number : {&quantity, &price})
        while (number->scale > 0 && number->digits % 10 == 0 && number->digits != 0) {
            number->digits /= 10;
            --number->scale;
        }
    if (quantity.digits == 0 || price.digits == 0)
        return Kopecks{0};
    // Fraction digits far below a kopeck cannot tip a rounding that is not a
    // tie; keep the product within 128 bits by rounding them away first.
    while (price.digits > kMostDigits / quantity.digits) {
        Decimal &finer = quantity.scale >= price.scale ? quantity : price;
        if (finer.scale <= 0)
            return std::nullopt;
        finer.digits = Rounded(finer.digits, 1);
        --finer.scale;
        if (finer.digits == 0)
            return Kopecks{0};
    }
    const Digits product = quantity.digits * price.digits;
    int scale = quantity.scale + price.scale;  // of the product, in roubles
    Digits kopecks = product;
    if (scale > 2) {
        kopecks = Rounded(product, scale - 2);
    } else {
        for (; scale < 2; ++scale) {
            if (kopecks > kMostDigits / 10)
                return std::nullopt;
            kopecks *= 10;
        }
    }
    if (kopecks >= static_cast<Digits>(kMoneyLimit))
        return std::nullopt;
    return static_cast<Kopecks>(kopecks);
}

Kopecks VatIn(Kopecks cost, Decimal rate)
{
    if (cost <= 0 || rate.digits == 0)
        return 0;
    // cost × r / (100·10^s + r), r = rate's digits at scale s, made exact by
    // bringing the rate to at most 6 decimals (a rate is given in per cent).
    while (rate.scale > 6) {
        rate.digits = Rounded(rate.digits, 1);
        --rate.scale;
    }
    Digits hundred = 100;
    for (int i = 0; i < rate.scale; ++i)
        hundred *= 10;
    const Digits numerator = static_cast<Digits>(cost) * rate.digits;
    const Digits denominator = hundred + rate.digits;
    const Digits whole = numerator / denominator;
    const Digits rest = numerator % denominator;
    return static_cast<Kopecks>(rest >= denominator - rest ? whole + 1 : whole);
}

std::string KopecksText(Kopecks kopecks, std::string_view decimalSeparator)
{
    const bool negative = kopecks < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -kopecks : kopecks);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += decimalSeparator;
    const auto cents = static_cast<unsigned>(magnitude % 100);
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

}  // namespace truba::orders

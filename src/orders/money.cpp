#include "orders/money.h"

#include <array>
#include <limits>
#include <string>

namespace truba::orders {

namespace {

using Digits = Decimal::Digits;

constexpr Digits kMostDigits = std::numeric_limits<Digits>::max();
constexpr int kMostScale = 60;        // beyond, a price is no price
constexpr int kMostExponent = 10000;  // read, then refused by scale
constexpr int kMostVatScale = 18;     // cost × rate's digits stays in 128 bits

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

// A product of up to three factors exactly, in 32-bit limbs, least
// significant first: 128 + 128 + 64 bits, and room to make it kopecks.
using Wide = std::array<std::uint32_t, 11>;

Wide WideOf(Digits value)
{
    Wide wide{};
    for (std::size_t i = 0; i < 4; ++i, value >>= 32)
        wide[i] = static_cast<std::uint32_t>(value);
    return wide;
}

Wide WideProduct(const Wide &a, const Wide &b)
{
    Wide product{};
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == 0)
            continue;
        std::uint64_t carry = 0;
        for (std::size_t j = 0; i + j < product.size(); ++j) {
            const std::uint64_t sum = std::uint64_t{a[i]} * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
    }
    return product;
}

// Divides in place; returns the remainder.
std::uint32_t DivideWide(Wide &wide, std::uint32_t divisor)
{
    std::uint64_t rest = 0;
    for (std::size_t i = wide.size(); i-- > 0;) {
        const std::uint64_t part = (rest << 32) | wide[i];
        wide[i] = static_cast<std::uint32_t>(part / divisor);
        rest = part % divisor;
    }
    return static_cast<std::uint32_t>(rest);
}

void Increment(Wide &wide)
{
    for (std::uint32_t &limb : wide)
        if (++limb != 0)
            return;
}

bool IsZero(const Wide &wide)
{
    for (std::uint32_t limb : wide)
        if (limb != 0)
            return false;
    return true;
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
            else if (digit != 0)
                value.cut = true;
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
    // A negative number is that first, however large.
    if (negative) {
        read.status = DecimalStatus::Negative;
        return read;
    }
    if (overflow) {
        read.status = DecimalStatus::Overflow;
        return read;
    }
    // Too small to be a kopeck of anything the order holds: 0, but cut, so a
    // price this fine still has too many decimals.
    if (value.scale > kMostScale)
        value = Decimal{0, kMostScale, true};
    read.status = DecimalStatus::Ok;
    read.value = value;
    return read;
}

int DecimalsOf(Decimal value)
{
    if (value.cut)
        return value.scale + 1;
    int scale = value.scale;
    while (scale > 0 && value.digits % 10 == 0) {
        value.digits /= 10;
        --scale;
    }
    return value.digits == 0 ? 0 : scale;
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

std::optional<Kopecks> CostOf(Decimal quantity, Decimal price, std::uint64_t times)
{
    // The exact product, divided down to kopecks; the first digit dropped
    // decides the rounding, so it is made once.
    Wide kopecks = WideProduct(WideProduct(WideOf(quantity.digits), WideOf(price.digits)), WideOf(times));
    int scale = quantity.scale + price.scale;  // of the product, in roubles
    if (scale > 2) {
        // Down to tenths of a kopeck, nine digits at a time, then the tenths.
        for (; scale > 3 + 9; scale -= 9)
            DivideWide(kopecks, 1'000'000'000);
        for (; scale > 3; --scale)
            DivideWide(kopecks, 10);
        if (DivideWide(kopecks, 10) >= 5)
            Increment(kopecks);
        scale = 2;
    }
    for (; scale < 2; ++scale)
        kopecks = WideProduct(kopecks, WideOf(10));
    Wide high = kopecks;
    high[0] = high[1] = 0;
    const Digits low = (Digits{kopecks[1]} << 32) | kopecks[0];
    if (!IsZero(high) || low >= static_cast<Digits>(kMoneyLimit))
        return std::nullopt;
    return static_cast<Kopecks>(low);
}

Kopecks VatIn(Kopecks cost, Decimal rate)
{
    if (cost <= 0 || rate.digits == 0)
        return 0;
    // cost × r / (100·10^s + r), r = rate's digits at scale s: below 10^20
    // at 18 decimals, so the product of a cost below kMoneyLimit stays in 128
    // bits. A finer rate is rounded to 18 decimals, once.
    if (rate.scale > kMostVatScale) {
        rate.digits = Rounded(rate.digits, rate.scale - kMostVatScale);
        rate.scale = kMostVatScale;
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

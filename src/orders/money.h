#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace truba::orders {

// Money in whole kopecks: a line's cost and the VAT in it are rounded to the
// kopeck once, and totals are sums of those, so lines and totals reconcile
// exactly in a spreadsheet.
using Kopecks = std::int64_t;

// A line's cost and an order's total stay below 10^15 roubles, so a total
// of any number of lines is refused before it could overflow.
inline constexpr Kopecks kMoneyLimit = 100'000'000'000'000'000;  // kopecks

// A non-negative decimal number exactly as written: digits × 10^-scale,
// but for decimals past the 38 digits held, or past the 60th: cut says some
// of those were not zero.
struct Decimal {
    __extension__ using Digits = unsigned __int128;
    Digits digits = 0;
    int scale = 0;
    bool cut = false;
};

enum class DecimalStatus { Ok, Syntax, Negative, Overflow };

struct DecimalRead {
    DecimalStatus status = DecimalStatus::Syntax;
    Decimal value;
};

// A number as a spreadsheet writes it: spaces around, digits with a decimal
// comma or point, an optional exponent ("1,5e3"). Read exactly, in decimal.
DecimalRead ReadDecimal(std::string_view text);

// The decimals a number needs once its trailing zeros are dropped (a cut
// number: more than it holds).
int DecimalsOf(Decimal value);

bool IsBelow(Decimal value, std::uint64_t whole);

// quantity × times × price, exactly, rounded once to the kopeck, half away
// from zero; nullopt from kMoneyLimit on.
std::optional<Kopecks> CostOf(Decimal quantity, Decimal pricePerUnit, std::uint64_t times = 1);

// The VAT in a cost that includes it: cost × rate / (100 + rate), rounded
// to the kopeck half away from zero; exact for a rate of up to 18 decimals
// (past them, the rate is rounded there: less than 0.001 kopeck).
Kopecks VatIn(Kopecks cost, Decimal ratePercent);

// Roubles with two decimals: 1413074,00.
std::string KopecksText(Kopecks kopecks, std::string_view decimalSeparator);

}  // namespace truba::orders

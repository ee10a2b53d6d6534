#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "number/extended.h"

namespace truba::orders {

using number::Extended;

// The masses an order writes. A number is written with at most 18 digits,
// so an order holds less than 10^18 kg: each mass of a line (of 1 metre, of a
// piece, of the line, the mass a reverse line gives) and the total, in whole
// kilograms, and in tonnes with 3 decimals.
inline constexpr std::int64_t kOrderKgLimit = 1'000'000'000'000'000'000;

// A text the window made for kg (FormatTotalMass, or FormatMassPerMetre for
// kg per metre), kept wherever it is plain digits; where the window turns to
// the exponent form (from 10^8 kg, 10^6 kg/m), kg in whole kilograms instead.
// Precondition: kg finite, below kOrderKgLimit.
std::string OrderMassText(std::string windowText, Extended kg, std::string_view decimalSeparator);

// The same of the window's total-mass text for kg.
std::string OrderMassText(Extended kg, std::string_view decimalSeparator);

// The same mass in tonnes, 3 decimals: the kilograms of OrderMassText.
std::string OrderTonnesText(Extended kg, std::string_view decimalSeparator);

}  // namespace truba::orders

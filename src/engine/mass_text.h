#pragma once

#include <string>
#include <string_view>

#include "number/extended.h"

namespace truba::engine {

using number::Extended;

// The two result texts of the calculator, written by WriteNumber.

// Mass per metre: 4 decimals below 0.1, 3 below 1, 2 below 100, then 1.
// Brackets are chosen on the unrounded value. Precondition: finite.
std::string FormatMassPerMetre(Extended mass, std::string_view decimalSeparator);

// Total mass: 2 decimals below 10, 1 below 1000, then whole kilograms with
// 8 significant digits. Precondition: finite.
std::string FormatTotalMass(Extended mass, std::string_view decimalSeparator);

}  // namespace truba::engine

#pragma once

#include <cstdint>
#include <string_view>

namespace truba::number {

// The one exact step a long decimal needs once its leading digits have narrowed
// its value down to two neighbouring extended values: on which side of their
// midpoint it lies.

// Compares 0.digits × 10^order with the midpoint (2 × significand + 1) ×
// 2^(quantum - 1) of the value significand × 2^quantum and the next one up:
// -1 below, 0 equal, 1 above. digits: '0'..'9', the first and the last not 0.
// Precondition: the midpoint lies in [10^(order - 1), 10^order).
//
// The midpoint's decimal digits are made 19 at a time and compared with the
// text's as they come, so the work stops at the first difference: it grows
// linearly with the digits compared, by a factor that the exponent sets.
int CompareWithMidpoint(std::string_view digits, long long order, std::uint64_t significand, int quantum);

}  // namespace truba::number

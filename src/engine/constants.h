#pragma once

#include "number/extended.h"

namespace truba::engine {

using number::Extended;
using number::Ratio;

// The numbers the engine and the number text compute with, each the nearest
// extended value to its decimal; their bits are pinned by a test.

// π rounded to 64 bits: 3.14159265358979323851…
inline constexpr Extended kPi = Extended::FromBits(false, 0x4000, 0xC90FDAA22168C235);
inline constexpr Extended kMicro = Ratio(1, 1'000'000);
// Mass of a profile pipe off the table: 0.0157 · S · (A + B − 2.86 · S).
inline constexpr Extended kFallbackCoefficient = Ratio(157, 10'000);
inline constexpr Extended kFallbackWallCoefficient = Ratio(286, 100);
// Applied as a multiplier, not as a division by 7850: the tabulated masses were
// scaled that way, and the last digits depend on it.
inline constexpr Extended kInverseCarbonSteelDensity = Ratio(1, 7850);
// A wall must stay below half the diameter or the smaller side.
inline constexpr Extended kHalf = Ratio(1, 2);
// Below 0.1 kg/m a mass per metre is written with four decimals.
inline constexpr Extended kTenth = Ratio(1, 10);

}  // namespace truba::engine

#pragma once

#include <array>

#include "number/extended.h"

namespace truba::engine {

using number::Extended;

// A standard size of a rectangular or square pipe and the tabulated mass of one
// metre of it in carbon steel.
struct Node {
    Extended a;     // larger side, mm
    Extended b;     // smaller side, mm
    Extended s;     // wall, mm
    Extended mass;  // kg/m
};

inline constexpr int kRectangularNodeCount = 186;
inline constexpr int kSquareNodeCount = 75;
inline constexpr int kNodeCount = kRectangularNodeCount + kSquareNodeCount;

// In the order of testing: all rectangular nodes, then all square ones, each by A,
// then B, then S ascending.
extern const std::array<Node, kNodeCount> kNodes;

}  // namespace truba::engine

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

// The standard whose table a node belongs to: GOST 8645-68 for the
// rectangular part of kNodes, GOST 8639-82 for the square one.
enum class NodeStandard { Rectangular, Square };

// Precondition: node is an element of kNodes.
NodeStandard StandardOf(const Node &node);

// Every side and wall of the table is a whole number of half millimetres,
// fewer than this many; FindNode keys its lookup on those numbers.
inline constexpr int kMostHalfMillimetres = 512;

// value × 2 when value is exactly a whole number of half millimetres from 0
// (a canonical positive number, or +0) below kMostHalfMillimetres / 2; −1 when
// it is anything else.
int HalfMillimetres(Extended value);

}  // namespace truba::engine

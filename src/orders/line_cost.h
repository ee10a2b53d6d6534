#pragma once

#include <cstdint>

#include "orders/order_line.h"

namespace truba::orders {

// The cost of a line that computed, from its price cell (per tonne, metre or
// piece: at most one) and its VAT rate; the line fails on a bad one. The
// quantity is what the line shows, so a spreadsheet multiplying its cells
// gets the same kopecks: the line's mass as written (a reverse line: the mass
// given, in the unit it was given in), its metres (length × pieces, or the metres found) or its pieces
// (a reverse line: the whole pieces).
void PriceLine(LineResult &result, const LineView &line, std::uint64_t pieces, MassUnit massUnit);

}  // namespace truba::orders

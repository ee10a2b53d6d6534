#pragma once

#include <cstddef>
#include <iterator>

#include "engine/pipe_mass.h"
#include "engine/pipe_type.h"
#include "number/extended.h"

namespace truba::engine {

using number::Extended;

// Where side B of a cross-section comes from.
enum class SideB {
    None,     // no second side: read as 0
    Typed,    // its own field
    SameAsA,  // the first size again
};

// The size whose half the wall must stay below.
enum class WallLimit { HalfOfA, HalfOfB };

// Mass of one metre from the sizes as Calculate reads them (b per SideB), and
// the standard size it was tabulated for, if any: the only word on which
// table gave a mass.
using ShapeMassFunction = ShapeMass (*)(int materialIndex, Extended a, Extended b, Extended wall);

// Everything Calculate and the layouts need to know of one cross-section. The
// constructor takes every part, so a row that leaves one out does not compile.
struct PipeShape {
    constexpr PipeShape(
        PipeType type_, SideB sideB_, WallLimit wallLimit_, const char *wallTooThick_, ShapeMassFunction massPerMetre_)
        : type(type_)
        , sideB(sideB_)
        , wallLimit(wallLimit_)
        , wallTooThick(wallTooThick_)
        , massPerMetre(massPerMetre_)
    {
    }

    PipeType type;
    SideB sideB;
    WallLimit wallLimit;
    const char *wallTooThick;  // the message when the wall reaches the limit
    ShapeMassFunction massPerMetre;
};

inline constexpr const char *kWallOverDiameter = "Стенка не может быть больше половины диаметра !";
inline constexpr const char *kWallOverHeight = "Стенка не может быть больше половины высоты!";

// One row per pipe type, in the order of PipeType.
// clang-format off
inline constexpr PipeShape kPipeShapes[] = {
    // type                 side B           the wall under      its message        mass of one metre
    {PipeType::Round,       SideB::None,     WallLimit::HalfOfA, kWallOverDiameter, RoundShapeMass},
    {PipeType::Rectangular, SideB::Typed,    WallLimit::HalfOfB, kWallOverHeight,   ProfileShapeMass},
    {PipeType::Square,      SideB::SameAsA,  WallLimit::HalfOfB, kWallOverHeight,   ProfileShapeMass},
};
// clang-format on

constexpr bool ShapesInTypeOrder()
{
    for (std::size_t row = 0; row < std::size(kPipeShapes); ++row)
        if (RowOfPipeType(kPipeShapes[row].type) != static_cast<int>(row))
            return false;
    return true;
}
static_assert(std::size(kPipeShapes) == kPipeTypeCount, "kPipeShapes needs one row for each PipeType");
static_assert(ShapesInTypeOrder(), "kPipeShapes: row n is the shape of PipeType n");

// The shape of a type; None has none.
constexpr const PipeShape *ShapeOf(PipeType type)
{
    const int row = RowOfPipeType(type);
    return row >= 0 && row < kPipeTypeCount ? &kPipeShapes[row] : nullptr;
}

// Whether the second side has a field of its own to show.
constexpr bool ShowsSideB(PipeType type)
{
    // By the row, not ShapeOf: GCC's AddressSanitizer builds take no pointer
    // comparison in a constant expression.
    const int row = RowOfPipeType(type);
    return row >= 0 && row < kPipeTypeCount && kPipeShapes[row].sideB == SideB::Typed;
}

}  // namespace truba::engine

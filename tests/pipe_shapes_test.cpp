#include <gtest/gtest.h>

#include "engine/materials.h"
#include "engine/pipe_mass.h"
#include "engine/pipe_shapes.h"

using namespace truba::engine;
using namespace truba::number::extended_literals;

// Each shape's row: where side B comes from, which half the wall must stay
// under, and which message names it.
TEST(PipeShapes, EachTypeReadsSideBAndLimitsTheWallItsOwnWay)
{
    struct Row {
        PipeType type;
        SideB sideB;
        WallLimit limit;
        const char *message;
        bool showsSideB;
    };
    const Row rows[] = {
        {PipeType::Round, SideB::None, WallLimit::HalfOfA, "Стенка не может быть больше половины диаметра !", false},
        {PipeType::Rectangular, SideB::Typed, WallLimit::HalfOfB, "Стенка не может быть больше половины высоты!", true},
        {PipeType::Square, SideB::SameAsA, WallLimit::HalfOfB, "Стенка не может быть больше половины высоты!", false},
    };
    for (const Row &row : rows) {
        const PipeShape *shape = ShapeOf(row.type);
        ASSERT_NE(nullptr, shape);
        EXPECT_EQ(row.type, shape->type);
        EXPECT_EQ(row.sideB, shape->sideB);
        EXPECT_EQ(row.limit, shape->wallLimit);
        EXPECT_STREQ(row.message, shape->wallTooThick);
        EXPECT_EQ(row.showsSideB, ShowsSideB(row.type));
    }
    EXPECT_EQ(nullptr, ShapeOf(PipeType::None));
    EXPECT_EQ(nullptr, ShapeOf(PipeType::Count));
    EXPECT_FALSE(ShowsSideB(PipeType::None));
}

// The mass functions of the rows: a round pipe ignores side B and has no
// table; a profile pipe is looked up with its longer side first, whichever side
// was typed first, so a node (60×40×3, 4.3 kg/m of carbon steel) is found
// either way, and said.
TEST(PipeShapes, MassFunctionsTakeTheSizesAsCalculateReadsThem)
{
    const int steel = 7;  // 08X18H10T
    const PipeShape &round = *ShapeOf(PipeType::Round);
    EXPECT_EQ(RoundPipeMass(steel, 57, 3.5_ext), round.massPerMetre(steel, 57, 0, 3.5_ext).perMetre);
    EXPECT_EQ(RoundPipeMass(steel, 57, 3.5_ext), round.massPerMetre(steel, 57, 1000, 3.5_ext).perMetre);
    EXPECT_EQ(nullptr, round.massPerMetre(steel, 60, 40, 3).node);

    const PipeShape &rectangular = *ShapeOf(PipeType::Rectangular);
    const Node *node = FindNode(60, 40, 3);
    ASSERT_NE(nullptr, node);
    for (const ShapeMass &mass :
        {rectangular.massPerMetre(steel, 60, 40, 3), rectangular.massPerMetre(steel, 40, 60, 3)}) {
        EXPECT_EQ(ProfilePipeMass(steel, 60, 40, 3), mass.perMetre);
        EXPECT_EQ(node, mass.node);
    }
    EXPECT_EQ(4.3_ext, rectangular.massPerMetre(kCarbonSteelRow, 40, 60, 3).perMetre);
    EXPECT_EQ(nullptr, rectangular.massPerMetre(steel, 60, 41, 3).node);

    const PipeShape &square = *ShapeOf(PipeType::Square);
    EXPECT_EQ(ProfilePipeMass(steel, 50, 50, 2), square.massPerMetre(steel, 50, 50, 2).perMetre);
    EXPECT_EQ(nullptr, square.massPerMetre(steel, 50, 50, 2).node);  // no such node
    EXPECT_EQ(FindNode(50, 50, 3), square.massPerMetre(steel, 50, 50, 3).node);
}

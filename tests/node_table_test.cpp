/*
 * Checks the table of standard profile sizes and the lookup that finds a node by its sides and
 * wall. The first tests hold the table to its order, ranges and tabulated masses. FindNode is then
 * compared with Scan, a plain search by exact equality, and HalfMillimetres with the sizes it can
 * and cannot turn into a whole number of halves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <tuple>

#include "engine/node_table.h"
#include "engine/pipe_mass.h"

using namespace truba::number;
using namespace truba::engine;

namespace {

using namespace truba::number::extended_literals;

// The order is by side A, then side B, then wall, as tuples compare from the left.
auto Key(const Node &n)
{
    return std::make_tuple(n.a, n.b, n.s);
}

TEST(NodeTable, RectangularThenSquareInAscendingOrder)
{
    ASSERT_EQ(261u, kNodes.size());
    for (int i = 0; i < kNodeCount; ++i) {
        SCOPED_TRACE(i);
        const Node &n = kNodes[i];
        if (i < kRectangularNodeCount)
            EXPECT_GT(n.a, n.b);
        else
            EXPECT_EQ(n.a, n.b);
        // Twice the wall has to be less than the shorter side, or the profile would have no
        // hollow.
        EXPECT_LT(n.s, n.b / 2);
        EXPECT_GE(n.s, 1);
        EXPECT_LE(n.s, 10);
        EXPECT_GE(n.b, 10);
        EXPECT_LE(n.a, 150);
        // The order starts afresh with the first square node, so it is not compared with the last
        // rectangular one. Leaving out 0 also keeps i - 1 inside the table.
        const bool sameGroup = i != 0 && i != kRectangularNodeCount;
        if (sameGroup) {
            EXPECT_LT(Key(kNodes[i - 1]), Key(n));
        }
    }
}

TEST(NodeTable, NoKeyTwice)
{
    std::set<std::tuple<Extended, Extended, Extended>> keys;
    for (const Node &n : kNodes)
        EXPECT_TRUE(keys.insert(Key(n)).second) << n.a << " x " << n.b << " x " << n.s;
}

// Sizes whose tabulated mass differs from what a reader might expect.
TEST(NodeTable, HoldsTheTabulatedNotTheNearValues)
{
    // Some masses cannot come from the sum of the sides: 60 x 60 x 7 and 80 x 40 x 7 both add up
    // to 120, yet have 11.01 and 10.99. The same holds for 30 x 30 x 4 and 40 x 20 x 4, with 3.04
    // and 3.05.
    const struct {
        Extended a, b, s, mass;
    } cases[] = {
        {40, 30, 2, 2.021_ext},
        {42, 20, 2, 1.771_ext},
        {42, 30, 4, 3.802_ext},
        {45, 20, 2.5_ext, 2.269_ext},
        {45, 30, 4, 3.989_ext},
        {50, 30, 3.5_ext, 3.851_ext},
        {50, 30, 4, 4.301_ext},
        {50, 35, 2, 2.489_ext},
        {50, 35, 2.5_ext, 3.09_ext},
        {60, 25, 3, 3.601_ext},
        {60, 30, 3.5_ext, 4.389_ext},
        {70, 40, 3.5_ext, 5.491_ext},
        {90, 40, 6, 10.629_ext},
        {90, 60, 4, 8.701_ext},
        {100, 50, 4, 8.701_ext},
        {140, 80, 5, 16.151_ext},
        {20, 20, 2, 1.075_ext},
        {30, 30, 4, 3.04_ext},
        {40, 20, 4, 3.05_ext},
        {60, 60, 7, 11.01_ext},
        {80, 40, 7, 10.99_ext},
        {10, 10, 1, 0.269_ext},
        {120, 120, 8, 27.27_ext},
        {150, 100, 10, 34.76_ext},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.mass, ProfilePipeMass(0, c.a, c.b, c.s)) << c.a << " x " << c.b << " x " << c.s;
}

// The table says which standard a node is of: the square one has equal sides.
TEST(NodeTable, EachNodeNamesItsStandard)
{
    for (const Node &n : kNodes)
        EXPECT_EQ(n.a == n.b ? NodeStandard::Square : NodeStandard::Rectangular, StandardOf(n))
            << n.a << " x " << n.b << " x " << n.s;
}

const Node *Scan(Extended a, Extended b, Extended s)
{
    for (const Node &n : kNodes)
        if (a == n.a && b == n.b && s == n.s)
            return &n;
    return nullptr;
}

// The keyed lookup answers as a scan with exact equality does: every node by
// its own sizes; sizes a hair or a half away, the sides swapped, in other bits
// or beyond the keys as the scan finds them (mostly nothing).
TEST(FindNode, AsAScanOfTheTable)
{
    const Extended sixty = 60;
    // The value of 60 written with the exponent one higher and the significand halved, which
    // clears the explicit leading bit. The x87 takes such a pattern as invalid, so it must match
    // no node.
    const Extended unnormal =
        Extended::FromBits(static_cast<std::uint16_t>(sixty.SignAndExponent() + 1), sixty.Significand() >> 1);
    // 60 + 256 * 2 is 572, or 1144 halves, which is 1024 more than the 120 halves of 60. A key
    // that dropped the high bits would take one for the other.
    const Extended odd[] = {unnormal, -sixty, Extended::DefaultNaN(), Extended::Infinity(), 60 + 256 * 2, 0, -0.0_ext};
    for (const Node &n : kNodes) {
        EXPECT_EQ(&n, FindNode(n.a, n.b, n.s)) << n.a << " x " << n.b << " x " << n.s;
        const Extended nextUp = Extended::FromBits(n.s.SignAndExponent(), n.s.Significand() + 1);
        // A wall half a millimetre away may be another node of the table, so the expected answer
        // comes from Scan and is not always null.
        for (const Extended s : {nextUp, n.s + 0.5_ext, n.s + 0.25_ext, n.s - 0.5_ext})
            EXPECT_EQ(Scan(n.a, n.b, s), FindNode(n.a, n.b, s)) << n.a << " x " << n.b << " x " << s;
        // Swapped sides find a square node again but no rectangular one, as side A is the longer
        // in all of those.
        EXPECT_EQ(Scan(n.b, n.a, n.s), FindNode(n.b, n.a, n.s));
        EXPECT_EQ(Scan(n.a + 0.5_ext, n.b, n.s), FindNode(n.a + 0.5_ext, n.b, n.s));
        for (const Extended x : odd) {
            EXPECT_EQ(nullptr, FindNode(x, n.b, n.s)) << x;
            EXPECT_EQ(nullptr, FindNode(n.a, x, n.s)) << x;
            EXPECT_EQ(nullptr, FindNode(n.a, n.b, x)) << x;
        }
    }
}

// 255.5 gives 511, the largest answer, and 256 is already refused. So are quarters, 3.5 less its
// last bit, and negative zero, although that compares equal to 0.
TEST(HalfMillimetres, WholeHalvesInRangeOnly)
{
    const struct {
        Extended value;
        int halves;
    } cases[] = {
        {0, 0},
        {0.5_ext, 1},
        {1, 2},
        {3.5_ext, 7},
        {150, 300},
        {255.5_ext, 511},
        {256, -1},
        {0.25_ext, -1},
        {1.25_ext, -1},
        {Extended::FromBits(Extended(3.5_ext).SignAndExponent(), Extended(3.5_ext).Significand() - 1), -1},
        {-1, -1},
        {-0.0_ext, -1},
        {Extended::DenormMin(), -1},
        {Extended::Max(), -1},
        {Extended::Infinity(), -1},
        {Extended::DefaultNaN(), -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.halves, HalfMillimetres(c.value)) << c.value;
}

}  // namespace

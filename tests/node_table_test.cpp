#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "core/node_table.h"
#include "core/pipe_mass.h"

namespace {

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
        EXPECT_LT(n.s, n.b / 2);
        EXPECT_GE(n.s, 1);
        EXPECT_LE(n.s, 10);
        EXPECT_GE(n.b, 10);
        EXPECT_LE(n.a, 150);
        const bool sameGroup = i != 0 && i != kRectangularNodeCount;
        if (sameGroup) {
            EXPECT_LT(Key(kNodes[i - 1]), Key(n));
        }
    }
}

TEST(NodeTable, NoKeyTwice)
{
    std::set<std::tuple<long double, long double, long double>> keys;
    for (const Node &n : kNodes)
        EXPECT_TRUE(keys.insert(Key(n)).second) << n.a << " x " << n.b << " x " << n.s;
}

// Sizes whose tabulated mass differs from what a reader might expect.
TEST(NodeTable, HoldsTheTabulatedNotTheNearValues)
{
    const struct {
        long double a, b, s, mass;
    } cases[] = {
        {40, 30, 2, 2.021L},
        {42, 20, 2, 1.771L},
        {42, 30, 4, 3.802L},
        {45, 20, 2.5, 2.269L},
        {45, 30, 4, 3.989L},
        {50, 30, 3.5, 3.851L},
        {50, 30, 4, 4.301L},
        {50, 35, 2, 2.489L},
        {50, 35, 2.5, 3.09L},
        {60, 25, 3, 3.601L},
        {60, 30, 3.5, 4.389L},
        {70, 40, 3.5, 5.491L},
        {90, 40, 6, 10.629L},
        {90, 60, 4, 8.701L},
        {100, 50, 4, 8.701L},
        {140, 80, 5, 16.151L},
        {20, 20, 2, 1.075L},
        {30, 30, 4, 3.04L},
        {40, 20, 4, 3.05L},
        {60, 60, 7, 11.01L},
        {80, 40, 7, 10.99L},
        {10, 10, 1, 0.269L},
        {120, 120, 8, 27.27L},
        {150, 100, 10, 34.76L},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.mass, ProfilePipeMass(0, c.a, c.b, c.s)) << c.a << " x " << c.b << " x " << c.s;
}

}  // namespace

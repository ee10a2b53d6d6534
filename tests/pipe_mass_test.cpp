#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/pipe_mass.h"

namespace {

std::string Fixed(long double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, v);
    return buf;
}

struct ProfileCase {
    int material;
    long double a, b, s;
    const char *expected;
};

TEST(ProfilePipeMass, NodesFallbackAndDensity)
{
    const ProfileCase cases[] = {
        {0, 40, 20, 2, "1.700000"},   // node
        {16, 40, 20, 2, "1.721656"},  // node × 7950 × 1/7850
        {0, 50, 50, 4, "5.560000"},   // square node
        {21, 50, 50, 4, "2.018599"},
        {0, 45, 30, 4, "3.989000"},
        {0, 50, 25, 4, "3.990000"},
        {0, 100, 60, 4, "9.329568"},  // no node: formula
        {22, 100, 60, 4, "5.395699"},
        {0, 40.5L, 20, 2, "1.720092"},  // next to a node: no tolerance
        {0, 20, 20, 2, "1.075000"},     // equal sides meet the square nodes
        {0, 20, 40, 2, "1.704392"},     // wrong order misses the node
        {0, 10, 10, 1.5L, "0.369971"},
        {26, 120, 120, 8, "67.045987"},  // last node, heaviest material
        {0, 20, 20, 0, "0.000000"},
        {0, 20, 20, -1, "-0.672902"},
        {0, 10, 10, 5, "0.447450"},
        {0, 10, 10, 8, "-0.361728"},
        {27, 40, 20, 2, "1.700000"},  // index outside the table: carbon steel
        {-1, 40, 20, 2, "1.700000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.expected, Fixed(ProfilePipeMass(c.material, c.a, c.b, c.s), 6))
            << c.material << ": " << c.a << " x " << c.b << " x " << c.s;
    }
    EXPECT_EQ("0.3699705", Fixed(ProfilePipeMass(0, 10, 10, 1.5L), 7));
}

TEST(ProfilePipeMass, DensityIsAppliedAsProductThenReciprocal)
{
    const long double inverse = 1.0L / 7850.0L;
    const long double byProduct = (1.7L * 7950.0L) * inverse;
    EXPECT_EQ(byProduct, ProfilePipeMass(16, 40, 20, 2));
}

TEST(RoundPipeMass, HollowCylinder)
{
    const struct {
        int material;
        long double d, s;
        const char *expected;
    } cases[] = {
        {0, 57, 3.5L, "4.617866"},
        {16, 57, 3.5L, "4.676693"},
        {25, 108, 4, "14.820275"},
        {0, 108, 4, "10.259185"},
        {0, 10, 0, "0.000000"},
        {0, 10, -1, "-0.271277"},
        {0, 10, 5, "0.616538"},
        {0, 10, 10, "0.000000"},
        {-1, 57, 3.5L, "4.617866"},
        {27, 57, 3.5L, "4.617866"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, Fixed(RoundPipeMass(c.material, c.d, c.s), 6))
            << c.material << ": " << c.d << " x " << c.s;
}

TEST(RoundPipeMass, StepsRoundInTheGivenOrder)
{
    const long double pi = 3.14159265358979323846264338327950288L;
    long double m = 1e-6L * 7850.0L;
    m = m * pi;
    m = m * 3.5L;
    m = m * (57.0L - 3.5L);
    EXPECT_EQ(m, RoundPipeMass(0, 57, 3.5L));
}

}  // namespace

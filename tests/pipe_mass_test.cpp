#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/materials.h"
#include "engine/pipe_mass.h"
#include "number/decimal_conversion.h"
#include "number/number_text.h"

using namespace truba::number;
using namespace truba::engine;

namespace {

using namespace truba::number::extended_literals;

// As printf's "%.*f": the exact value rounded to `decimals` places, ties to
// even (the digits come from the exact conversion, not from the C library).
// For values of at least one unit of the last place, or zero.
std::string Fixed(Extended v, int decimals)
{
    const int count = ExtendedToDecimal(v, 18).exponent + 1 + decimals;
    if (count < 1) {
        ADD_FAILURE() << "Fixed: " << v << " is below one unit of the last place";
        return {};
    }
    const SignificantDigits d = ExtendedToDecimal(v, count);
    std::string digits = d.digits;
    int integerDigits = d.exponent + 1;  // one more after a carry into a new digit
    if (v == 0)
        integerDigits = 1;
    if (integerDigits < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
        integerDigits = 1;
    }
    digits.resize(static_cast<std::size_t>(integerDigits + decimals), '0');
    std::string out = v.Negative() ? "-" : "";
    out += digits.substr(0, static_cast<std::size_t>(integerDigits));
    if (decimals > 0) {
        out += '.';
        out += digits.substr(static_cast<std::size_t>(integerDigits));
    }
    return out;
}

struct ProfileCase {
    int material;
    Extended a, b, s;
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
        {0, 40.5_ext, 20, 2, "1.720092"},  // next to a node: no tolerance
        {0, 20, 20, 2, "1.075000"},        // equal sides meet the square nodes
        {0, 20, 40, 2, "1.704392"},        // wrong order misses the node
        {0, 10, 10, 1.5_ext, "0.369971"},
        {26, 120, 120, 8, "67.045987"},  // last node, heaviest material
        {0, 20, 20, 0, "0.000000"},
        {0, 20, 20, -1, "-0.672902"},
        {0, 10, 10, 5, "0.447450"},
        {0, 10, 10, 8, "-0.361728"},
        {kMaterialCount, 40, 20, 2, "1.700000"},  // index outside the table: carbon steel
        {-1, 40, 20, 2, "1.700000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.expected, Fixed(ProfilePipeMass(c.material, c.a, c.b, c.s), 6))
            << c.material << ": " << c.a << " x " << c.b << " x " << c.s;
    }
    EXPECT_EQ("0.3699705", Fixed(ProfilePipeMass(0, 10, 10, 1.5_ext), 7));
}

TEST(ProfilePipeMass, DensityIsAppliedAsProductThenReciprocal)
{
    const Extended inverse = 1.0_ext / 7850.0_ext;
    const Extended byProduct = (1.7_ext * 7950.0_ext) * inverse;
    EXPECT_EQ(byProduct, ProfilePipeMass(16, 40, 20, 2));
}

TEST(RoundPipeMass, HollowCylinder)
{
    const struct {
        int material;
        Extended d, s;
        const char *expected;
    } cases[] = {
        {0, 57, 3.5_ext, "4.617866"},
        {16, 57, 3.5_ext, "4.676693"},
        {25, 108, 4, "14.820275"},
        {0, 108, 4, "10.259185"},
        {0, 10, 0, "0.000000"},
        {0, 10, -1, "-0.271277"},
        {0, 10, 5, "0.616538"},
        {0, 10, 10, "0.000000"},
        {-1, 57, 3.5_ext, "4.617866"},
        {kMaterialCount, 57, 3.5_ext, "4.617866"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, Fixed(RoundPipeMass(c.material, c.d, c.s), 6))
            << c.material << ": " << c.d << " x " << c.s;
}

TEST(RoundPipeMass, StepsRoundInTheGivenOrder)
{
    const Extended pi = ReadNumber("3.14159265358979323846264338327950288").value;
    Extended m = 1e-6_ext * 7850.0_ext;
    m = m * pi;
    m = m * 3.5_ext;
    m = m * (57.0_ext - 3.5_ext);
    EXPECT_EQ(m, RoundPipeMass(0, 57, 3.5_ext));
}

}  // namespace

// The two result texts: their brackets and digits, and the golden table's
// columns for them.

#include <gtest/gtest.h>

#include <string>

#include "engine/mass_text.h"
#include "golden_table.h"

using namespace truba::number;
using namespace truba::engine;

namespace {

using namespace truba::number::extended_literals;

TEST(MassFormats, BracketsOnTheUnroundedValue)
{
    const struct {
        Extended m;
        const char *expected;
    } perMetre[] = {
        {0.04316_ext, "0.0432"},
        {0.22195_ext, "0.222"},
        {4.6179_ext, "4.62"},
        {55.41_ext, "55.41"},
        {690.52_ext, "690.5"},
        {0.09999_ext, "0.1000"},
        {99.996_ext, "100.00"},
        {-0.271277_ext, "-0.2713"},
        {0.1_ext, "0.100"},
        {1, "1.00"},
        {100, "100.0"},
        {9.5_ext, "9.50"},
        {2441488.73_ext, "2.44149E6"},
    };
    for (const auto &c : perMetre)
        EXPECT_EQ(c.expected, FormatMassPerMetre(c.m, ".")) << c.m;

    const struct {
        Extended t;
        const char *expected;
    } total[] = {
        {0.0432_ext, "0.04"},
        {-9.2357_ext, "-9.24"},
        {55.414_ext, "55.4"},
        {4617.87_ext, "4618"},
        {123456789.4_ext, "1.2345679E8"},
        {9.999_ext, "10.00"},
        {999.96_ext, "1000.0"},
        {10, "10.0"},
        {1000, "1000"},
        {8286.34_ext, "8286"},
    };
    for (const auto &c : total)
        EXPECT_EQ(c.expected, FormatTotalMass(c.t, ".")) << c.t;
}

TEST(MassFormats, TenthIsTheExtendedConstant)
{
    // The nearest double to 0.1 lies above the nearest extended value: it must
    // take the 0.1-and-above bracket, while 0.1_ext itself does too.
    EXPECT_EQ("0.100", FormatMassPerMetre(0.1_ext, "."));
    const Extended below = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCC);  // 0.1_ext is ...CCCD
    EXPECT_EQ("0.1000", FormatMassPerMetre(below, "."));
}

TEST(NumberGolden, MassFormatsGiveTheExactDigits)
{
    const golden::Table &table = golden::Golden();
    ASSERT_EQ("", table.error);
    ASSERT_GT(table.writes.size(), 10000u);

    // Columns 10 and 11: the mass per metre and the total mass.
    golden::Mismatches mismatches;
    for (const golden::WriteRow &row : table.writes) {
        const auto check = [&](const std::string &what, const std::string &got, const std::string &expected) {
            if (got != expected)
                mismatches.Add("line " + std::to_string(row.line) + ": " + row.fields[1] + " " + what + " wrote \"" +
                    got + "\", expected \"" + expected + "\"");
        };
        check("per metre", FormatMassPerMetre(row.value, "."), row.fields[10]);
        check("total", FormatTotalMass(row.value, "."), row.fields[11]);
    }
}

}  // namespace

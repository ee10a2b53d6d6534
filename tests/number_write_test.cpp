/*
 * Pins the text of numbers at two levels. WriteNumber is given its significant digits, decimals
 * and separator by the test, while FormatMassPerMetre and FormatTotalMass get only a mass and a
 * separator and pick the decimals from the mass itself. The tables therefore put values on both
 * sides of each bracket's edge, where rounding and the choice of decimals could get in each
 * other's way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_text.h"

namespace {

using namespace extended_literals;

struct WriteCase {
    Extended value;
    int precision, decimals;
    const char *expected;
};

TEST(WriteNumber, FixedAndExponentForms)
{
    // 0.0049 has to be rounded to two decimals in one go: taken to three decimals first it would
    // become 0.005, and then 0.01 instead of 0.00.
    const WriteCase cases[] = {
        {2.125_ext, 6, 2, "2.13"},
        {-2.125_ext, 6, 2, "-2.13"},  // ties away from zero
        {2441488.73_ext, 6, 1, "2.44149E6"},
        {2000000, 6, 1, "2E6"},
        {999999.96_ext, 6, 1, "1E6"},
        {12345.678_ext, 6, 2, "12345.70"},
        {0, 6, 4, "0.0000"},
        {0, 8, 0, "0"},
        {-0.0_ext, 6, 2, "0.00"},
        {-0.001_ext, 6, 2, "0.00"},  // no sign on a zero
        {0.005_ext, 6, 2, "0.01"},
        {0.0049_ext, 6, 2, "0.00"},
        {0.5_ext, 6, 0, "1"},
        {123456789.4_ext, 8, 0, "1.2345679E8"},
        {99999999.5_ext, 8, 0, "1E8"},
        {ReadNumber("1e-4000").value, 6, 4, "0.0000"},
        {ReadNumber("1.5e4000").value, 6, 1, "1.5E4000"},
        {-250000000, 6, 2, "-2.5E8"},
        {999999.94_ext, 6, 1, "1E6"},
        {99999.94_ext, 6, 1, "99999.9"},
        {100, 6, 1, "100.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, WriteNumber(c.value, c.precision, c.decimals, "."))
            << c.value << " P=" << c.precision << " N=" << c.decimals;
}

TEST(WriteNumber, RoundsThroughEighteenDigitDecimalForm)
{
    // 1.005 is stored a little below 1.005 in binary, but its 18-digit form
    // is 1.00500000000000000, so the halfway digit rounds up.
    EXPECT_EQ("1.01", WriteNumber(1.005_ext, 6, 2, "."));
    EXPECT_EQ("0.1000", WriteNumber(0.09999_ext, 6, 4, "."));
}

TEST(WriteNumber, SeparatorIsPassedIn)
{
    EXPECT_EQ("4,62", WriteNumber(4.6179_ext, 6, 2, ","));
    EXPECT_EQ("2,44149E6", WriteNumber(2441488.73_ext, 6, 1, ","));
    EXPECT_EQ("7", WriteNumber(7, 6, 0, ","));
    EXPECT_EQ("0\xD9\xAB"
              "50",
        WriteNumber(0.5_ext, 6, 2, "\xD9\xAB"));  // Arabic decimal separator
}

TEST(MassFormats, BracketsOnTheUnroundedValue)
{
    // 0.09999 lies below 0.1, so it keeps four decimals and prints as 0.1000, while 0.1 itself
    // gets three. The sign counts as well: -0.271277 gets the four decimals of masses below 0.1.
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

    // The edges here are 10 and 1000: 9.999 keeps two decimals and becomes 10.00, 10 gets one,
    // 1000 gets none. Eight significant digits are kept, against six per metre.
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
    // One unit in the last place below 0.1_ext. The two checks hold the edge between these
    // neighbours: with a double's 0.1 as the edge, 0.1_ext would fall below it and print as
    // 0.1000.
    const Extended below = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCC);  // 0.1_ext is ...CCCD
    EXPECT_EQ("0.1000", FormatMassPerMetre(below, "."));
}

}  // namespace

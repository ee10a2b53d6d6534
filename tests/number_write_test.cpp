#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_text.h"

namespace {

struct WriteCase {
    long double value;
    int precision, decimals;
    const char *expected;
};

TEST(WriteNumber, FixedAndExponentForms)
{
    const WriteCase cases[] = {
        {2.125L, 6, 2, "2.13"},
        {-2.125L, 6, 2, "-2.13"},  // ties away from zero
        {2441488.73L, 6, 1, "2.44149E6"},
        {2000000, 6, 1, "2E6"},
        {999999.96L, 6, 1, "1E6"},
        {12345.678L, 6, 2, "12345.70"},
        {0, 6, 4, "0.0000"},
        {0, 8, 0, "0"},
        {-0.0L, 6, 2, "0.00"},
        {-0.001L, 6, 2, "0.00"},  // no sign on a zero
        {0.005L, 6, 2, "0.01"},
        {0.0049L, 6, 2, "0.00"},
        {0.5L, 6, 0, "1"},
        {123456789.4L, 8, 0, "1.2345679E8"},
        {99999999.5L, 8, 0, "1E8"},
        {1e-4000L, 6, 4, "0.0000"},
        {1.5e4000L, 6, 1, "1.5E4000"},
        {-250000000, 6, 2, "-2.5E8"},
        {999999.94L, 6, 1, "1E6"},
        {99999.94L, 6, 1, "99999.9"},
        {100, 6, 1, "100.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, WriteNumber(c.value, c.precision, c.decimals, "."))
            << static_cast<double>(c.value) << " P=" << c.precision << " N=" << c.decimals;
}

TEST(WriteNumber, RoundsThroughEighteenDigitDecimalForm)
{
    // 1.005 is stored a little below 1.005 in binary, but its 18-digit form
    // is 1.00500000000000000, so the halfway digit rounds up.
    EXPECT_EQ("1.01", WriteNumber(1.005L, 6, 2, "."));
    EXPECT_EQ("0.1000", WriteNumber(0.09999L, 6, 4, "."));
}

TEST(WriteNumber, SeparatorIsPassedIn)
{
    EXPECT_EQ("4,62", WriteNumber(4.6179L, 6, 2, ","));
    EXPECT_EQ("2,44149E6", WriteNumber(2441488.73L, 6, 1, ","));
    EXPECT_EQ("7", WriteNumber(7, 6, 0, ","));
    EXPECT_EQ("0\xD9\xAB"
              "50",
        WriteNumber(0.5L, 6, 2, "\xD9\xAB"));  // Arabic decimal separator
}

TEST(MassFormats, BracketsOnTheUnroundedValue)
{
    const struct {
        long double m;
        const char *expected;
    } perMetre[] = {
        {0.04316L, "0.0432"},
        {0.22195L, "0.222"},
        {4.6179L, "4.62"},
        {55.41L, "55.41"},
        {690.52L, "690.5"},
        {0.09999L, "0.1000"},
        {99.996L, "100.00"},
        {-0.271277L, "-0.2713"},
        {0.1L, "0.100"},
        {1, "1.00"},
        {100, "100.0"},
        {9.5L, "9.50"},
        {2441488.73L, "2.44149E6"},
    };
    for (const auto &c : perMetre)
        EXPECT_EQ(c.expected, FormatMassPerMetre(c.m, ".")) << static_cast<double>(c.m);

    const struct {
        long double t;
        const char *expected;
    } total[] = {
        {0.0432L, "0.04"},
        {-9.2357L, "-9.24"},
        {55.414L, "55.4"},
        {4617.87L, "4618"},
        {123456789.4L, "1.2345679E8"},
        {9.999L, "10.00"},
        {999.96L, "1000.0"},
        {10, "10.0"},
        {1000, "1000"},
        {8286.34L, "8286"},
    };
    for (const auto &c : total)
        EXPECT_EQ(c.expected, FormatTotalMass(c.t, ".")) << static_cast<double>(c.t);
}

TEST(MassFormats, TenthIsTheExtendedConstant)
{
    // The nearest double to 0.1 lies above the nearest extended value: it must
    // take the 0.1-and-above bracket, while 0.1L itself does too.
    EXPECT_EQ("0.100", FormatMassPerMetre(static_cast<long double>(0.1), "."));
    EXPECT_EQ("0.1000", FormatMassPerMetre(std::nextafter(0.1L, 0.0L), "."));
}

}  // namespace

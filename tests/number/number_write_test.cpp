/*
 * Checks the exact text that WriteNumber makes from an Extended value for a given count of
 * significant digits, count of decimals and separator. A table runs through plain and exponent
 * forms, zeros and values far outside a double's range, and two more tests cover halfway digits
 * and other separators. The strings are compared whole, so a changed padding zero or sign fails
 * too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "number/number_text.h"

using namespace truba::number;

namespace {

using namespace truba::number::extended_literals;

struct WriteCase {
    Extended value;
    int precision, decimals;
    const char *expected;
};

TEST(WriteNumber, FixedAndExponentForms)
{
    // 12345.678 is cut to six significant digits, 12345.7, then padded to two decimals; 999999.94
    // rounds to 1000000, seven digits where six are allowed, and so takes the exponent form.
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
    // The literal is split because a hex escape takes in every hex digit after it, so 50 would
    // become part of \xAB.
    EXPECT_EQ("0\xD9\xAB"
              "50",
        WriteNumber(0.5_ext, 6, 2, "\xD9\xAB"));  // Arabic decimal separator
}

}  // namespace

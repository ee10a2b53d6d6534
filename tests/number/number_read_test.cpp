/*
 * Checks ReadNumber on short literal cases from three sides: which texts the grammar takes, where
 * the range ends at the top and the bottom, and whether decimal fractions round to the same value
 * as the matching literals. Overflow is a status of its own, while a text too small to represent
 * still reads as Ok with zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "number/number_text.h"

using namespace truba::number;

namespace {

using namespace truba::number::extended_literals;

// A refused or overflowing text has an expected value too: it must come back as 0.
struct ReadCase {
    std::string text;
    ReadStatus status;
    Extended value;
};

// The cases pin down the less obvious rules. A mantissa without digits reads as zero if a point or
// an exponent is there (".", "E5"), but a sign alone is refused, and an exponent mark needs digits
// after it. Leading spaces pass; a leading tab or a trailing space does not. A zero mantissa stays
// zero however large the exponent.
TEST(ReadNumber, AcceptsAndRejectsByTheInputGrammar)
{
    const ReadCase cases[] = {
        {"57", ReadStatus::Ok, 57},
        {"3.5", ReadStatus::Ok, 3.5_ext},
        {"5.", ReadStatus::Ok, 5},
        {".5", ReadStatus::Ok, 0.5_ext},
        {".", ReadStatus::Ok, 0},
        {"E5", ReadStatus::Ok, 0},
        {"-.e-3", ReadStatus::Ok, 0},
        {"1e2", ReadStatus::Ok, 100},
        {"1E+2", ReadStatus::Ok, 100},
        {"2.5e-1", ReadStatus::Ok, 0.25_ext},
        {" 12", ReadStatus::Ok, 12},
        {"   -1", ReadStatus::Ok, -1},
        {"+7", ReadStatus::Ok, 7},
        {"-0", ReadStatus::Ok, 0},
        {"1e-5000", ReadStatus::Ok, 0},
        {"-1e-5000", ReadStatus::Ok, 0},
        {"0e99999999999999999999", ReadStatus::Ok, 0},
        {"12 ", ReadStatus::SyntaxError, 0},
        {"1.5.", ReadStatus::SyntaxError, 0},
        {"1,5", ReadStatus::SyntaxError, 0},
        {"+", ReadStatus::SyntaxError, 0},
        {"-", ReadStatus::SyntaxError, 0},
        {"", ReadStatus::SyntaxError, 0},
        {"   ", ReadStatus::SyntaxError, 0},
        {"\t5", ReadStatus::SyntaxError, 0},
        {"0x10", ReadStatus::SyntaxError, 0},
        {"inf", ReadStatus::SyntaxError, 0},
        {"nan", ReadStatus::SyntaxError, 0},
        {"infinity", ReadStatus::SyntaxError, 0},
        {"e", ReadStatus::SyntaxError, 0},
        {"1e", ReadStatus::SyntaxError, 0},
        {"1e+", ReadStatus::SyntaxError, 0},
        {"--1", ReadStatus::SyntaxError, 0},
        {"1 000", ReadStatus::SyntaxError, 0},
        {"abc", ReadStatus::SyntaxError, 0},
        {"5\xC2\xA0", ReadStatus::SyntaxError, 0},
        {"1e5000", ReadStatus::Overflow, 0},
        {"-1e5000", ReadStatus::Overflow, 0},
        {"1e99999999999999999999", ReadStatus::Overflow, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text: [" + c.text + "]");
        const ReadResult r = ReadNumber(c.text);
        EXPECT_EQ(c.status, r.status);
        // Compares by value, so the zero read from "-0" matches a plain 0 here; its sign is
        // checked in the rounding test.
        EXPECT_EQ(c.value, r.value);
    }
}

TEST(ReadNumber, ExtremesOfTheExtendedRange)
{
    // 10,000 digits: read exactly as 1e9999 would overflow, so pick a value in range.
    const std::string longDigits = "1" + std::string(9999, '0');
    EXPECT_EQ(ReadStatus::Overflow, ReadNumber(longDigits).status);
    // The digits alone stand for 10^-10000 and the exponent brings them back to exactly 1. Either
    // part by itself is out of range, so the reader has to combine them before it judges the
    // range.
    const ReadResult scaled = ReadNumber("0." + std::string(9999, '0') + "1e10000");
    ASSERT_EQ(ReadStatus::Ok, scaled.status);
    EXPECT_EQ(1.0_ext, scaled.value);

    // The largest value is about 1.1897e4932, so 1.18 fits and 1.19 overflows.
    const ReadResult big = ReadNumber("1.18e4932");
    ASSERT_EQ(ReadStatus::Ok, big.status);
    EXPECT_TRUE(big.value.IsFinite());
    EXPECT_EQ(ReadStatus::Overflow, ReadNumber("1.19e4932").status);

    // The smallest subnormal is about 3.6e-4951; this text is nearest to it and must not be
    // flushed to zero.
    const ReadResult tiny = ReadNumber("4e-4951");  // a subnormal extended value
    ASSERT_EQ(ReadStatus::Ok, tiny.status);
    EXPECT_GT(tiny.value, 0);
}

TEST(ReadNumber, RoundsToTheNearestExtendedValue)
{
    // None of these four decimals has a finite binary expansion, so each result depends on
    // rounding.
    EXPECT_EQ(0.1_ext, ReadNumber("0.1").value);
    EXPECT_EQ(0.0157_ext, ReadNumber("0.0157").value);
    EXPECT_EQ(-2.86_ext, ReadNumber("-2.86").value);
    EXPECT_EQ(1e-6_ext, ReadNumber("1e-6").value);
    // -0 equals 0 under ==, so only the sign itself can show that the minus was kept.
    EXPECT_TRUE(ReadNumber("-0").value.Negative());
}

}  // namespace

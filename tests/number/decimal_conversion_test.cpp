#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "midpoint_text.h"
#include "number/decimal_conversion.h"
#include "number/number_text.h"

using namespace truba::number;

// The exact conversions, by bit pattern: a C library that reads or writes
// Extended at a lower precision (MinGW's runtime does) fails here.
namespace {

using namespace truba::number::extended_literals;

Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return Extended::FromBits(signAndExponent, significand);
}

std::string Bits(Extended value)
{
    return HexBits(value);
}

struct ExactRead {
    std::string text;
    const char *bits;
};

TEST(ExactConversion, ReadsTheCorrectlyRoundedValue)
{
    const std::string oneAndHalfUlp = "1.0000000000000000000542101086242752217003726400434970855712890625";
    const ExactRead cases[] = {
        {"57", "4004:E400000000000000"},
        {"+66.828233025", "4005:85A80E28B7AF2E56"},  // a 53-bit reader gives ...AF3000
        {"0.1", "3FFB:CCCCCCCCCCCCCCCD"},
        {"1e308", "43FE:8E679C2F5E44FF8F"},
        {"2e308", "43FF:8E679C2F5E44FF8F"},  // beyond double, inside extended
        {"8.1403e4927", "7FF1:8F7D6AB0AD79E965"},
        {"1.18973149535723176502e4932", "7FFE:FFFFFFFFFFFFFFFF"},  // the largest value
        {"123456.789e-4936", "0002:EB023965867999E3"},
        {"6e-4940", "0000:0000002652ED564D"},    // subnormal
        {"3e-4951", "0000:0000000000000001"},    // nearest is the smallest subnormal
        {"1.8e-4951", "0000:0000000000000000"},  // below half of it
        // Ties go to the even significand; a far nonzero digit breaks the tie.
        {oneAndHalfUlp, "3FFF:8000000000000000"},
        {oneAndHalfUlp + std::string(30000, '0') + "1", "3FFF:8000000000000001"},
        {"1.0000000000000000001626303258728256651011179201304912567138671875", "3FFF:8000000000000002"},
        // Long mantissas and a point far from the digits.
        {std::string(20000, '0') + "3.5" + std::string(20000, '0'), "4000:E000000000000000"},
        {"0." + std::string(4000, '0') + "57e4002", "4004:E400000000000000"},
        {"57" + std::string(4900, '0') + "e-4900", "4004:E400000000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text: " + c.text.substr(0, 60));
        const ReadResult r = ReadNumber(c.text);
        ASSERT_EQ(ReadStatus::Ok, r.status);
        EXPECT_EQ(c.bits, Bits(r.value));
    }
}

struct Neighbours {
    Extended below;
    std::optional<Extended> above;  // none: the next step is beyond the range
};

// Long texts at, just below and just above the exact midpoint of two
// neighbours: the reader narrows them down by their leading digits, then only
// an exact comparison with the midpoint's own digits can tell the side.
TEST(ExactConversion, ReadsTextsAtMidpointsByTheirLastDigit)
{
    const Neighbours cases[] = {
        {FromBits(0x0000, 0), FromBits(0x0000, 1)},  // zero and the smallest subnormal
        {FromBits(0x0000, 0x00000002540BE3FF), FromBits(0x0000, 0x00000002540BE400)},
        {FromBits(0x0000, 0x7FFFFFFFFFFFFFFF), FromBits(0x0001, 0x8000000000000000)},  // into the normal range
        {FromBits(0x0001, 0x8000000000000000), FromBits(0x0001, 0x8000000000000001)},
        {FromBits(0x3FFE, 0xFFFFFFFFFFFFFFFF), FromBits(0x3FFF, 0x8000000000000000)},  // up to 1
        {FromBits(0x403D, 0xC000000000000001), FromBits(0x403D, 0xC000000000000002)},  // quarters below 2^63
        {FromBits(0x7FF0, 0xA2B3C4D5E6F70818), FromBits(0x7FF0, 0xA2B3C4D5E6F70819)},
        {FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), std::nullopt},  // the largest value
    };
    constexpr long long kTail = 3000;
    for (const auto &c : cases) {
        const midpoint_text::Decimal m = midpoint_text::MidpointAbove(c.below);
        // Ties go to the even significand, the next binade's first one included.
        const bool tieGoesUp = (c.below.Significand() & 1) != 0;
        const struct {
            std::string text;
            bool up;
        } texts[] = {
            {midpoint_text::Text(m.digits, m.exponent), tieGoesUp},
            {midpoint_text::Text(midpoint_text::LessOneUnit(m.digits) + std::string(kTail, '9'), m.exponent - kTail),
                false},
            {midpoint_text::Text(m.digits + std::string(kTail, '0') + "1", m.exponent - kTail - 1), true},
        };
        for (const auto &t : texts) {
            SCOPED_TRACE(Bits(c.below) + ", text of " + std::to_string(t.text.size()) +
                " characters: " + t.text.substr(0, 40) + "…" + t.text.substr(t.text.size() - 12));
            const ReadResult r = ReadNumber(t.text);
            const std::optional<Extended> expected = t.up ? c.above : c.below;
            if (!expected) {
                EXPECT_EQ(ReadStatus::Overflow, r.status);
                continue;
            }
            ASSERT_EQ(ReadStatus::Ok, r.status);
            EXPECT_EQ(Bits(*expected), Bits(r.value));
        }
        // Cut anywhere past its 40th digit, so that the text runs out before
        // the midpoint does, wherever the reader's steps end.
        for (std::size_t n = 41; n < std::min<std::size_t>(m.digits.size(), 61); ++n) {
            const std::string text =
                midpoint_text::Text(m.digits.substr(0, n), m.exponent + static_cast<long long>(m.digits.size() - n));
            SCOPED_TRACE(Bits(c.below) + ", the midpoint cut to " + std::to_string(n) + " digits");
            const ReadResult r = ReadNumber(text);
            ASSERT_EQ(ReadStatus::Ok, r.status);
            EXPECT_EQ(Bits(c.below), Bits(r.value));
        }
    }
}

TEST(ExactConversion, OverflowsOnlyBeyondTheLargestValue)
{
    // Halfway between the largest value and 2^16384 is 1.18973149535723176505351...e4932.
    EXPECT_EQ(ReadStatus::Ok, ReadNumber("1.18973149535723176505351e4932").status);
    EXPECT_EQ(ReadStatus::Overflow, ReadNumber("1.18973149535723176505352e4932").status);
    EXPECT_EQ(ReadStatus::Overflow, ReadNumber("1" + std::string(5000, '0')).status);
    EXPECT_EQ(ReadStatus::Ok, ReadNumber("1" + std::string(4000, '0')).status);
}

struct ExactDigits {
    Extended value;
    const char *digits;
    int exponent;
};

TEST(ExactConversion, WritesTheExactDigitsRoundedToEven)
{
    const ExactDigits cases[] = {
        {FromBits(0x4005, 0x85A80E28B7AF2E56), "668282330250000000", 1},
        {0.1_ext, "100000000000000000", -1},
        {123456789012345678.5_ext, "123456789012345678", 17},  // tie: stays even
        {123456789012345677.5_ext, "123456789012345678", 17},  // tie: up to even
        {FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), "118973149535723177", 4932},
        {FromBits(0x0000, 0x0000000000000001), "364519953188247460", -4951},
        {FromBits(0x43FF, 0x8E679C2F5E44FF8F), "200000000000000000", 308},
        {-2.5_ext, "250000000000000000", 0},  // the sign is not part of the digits
        {0, "000000000000000000", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Bits(c.value));
        const SignificantDigits d = ExtendedToDecimal(c.value, 18);
        EXPECT_EQ(c.digits, d.digits);
        EXPECT_EQ(c.exponent, d.exponent);
    }
    const SignificantDigits four = ExtendedToDecimal(99995, 4);  // carries into a new digit
    EXPECT_EQ("1000", four.digits);
    EXPECT_EQ(5, four.exponent);
}

}  // namespace

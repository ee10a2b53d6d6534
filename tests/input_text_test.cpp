/*
 * Checks that CommaToPoint turns the first comma into a point and keeps at most 99 characters
 * after it, counted as UTF-8 characters and not as bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input_text.h"

using truba::engine::CommaToPoint;

TEST(CommaToPoint, FirstCommaOnlyAndNinetyNineCharactersKept)
{
    EXPECT_EQ("3.5", CommaToPoint("3,5"));
    EXPECT_EQ("1.5,2", CommaToPoint("1,5,2"));
    EXPECT_EQ(".", CommaToPoint(","));
    EXPECT_EQ("57", CommaToPoint("57"));
    EXPECT_EQ("", CommaToPoint(""));

    const std::string tail100(100, '7');
    EXPECT_EQ("1." + std::string(99, '7'), CommaToPoint("1," + tail100));
    // Exactly 99 characters pass uncut, so the limit itself is still allowed.
    EXPECT_EQ("1." + std::string(99, '7'), CommaToPoint("1," + std::string(99, '7')));
}

TEST(CommaToPoint, CountsCharactersNotBytes)
{
    std::string cyrillic;  // 100 two-byte letters after the comma
    for (int i = 0; i < 100; ++i)
        cyrillic += "ж";
    const std::string kept = CommaToPoint("ф," + cyrillic);
    // 99 letters are 198 bytes; a limit of 99 bytes would split the fiftieth letter.
    EXPECT_EQ("ф." + cyrillic.substr(0, 99 * 2), kept);

    std::string mixed = "a,";
    for (int i = 0; i < 98; ++i)
        mixed += 'x';
    mixed += "€€";  // the 99th character is kept whole, the 100th dropped
    EXPECT_EQ("a." + std::string(98, 'x') + "€", CommaToPoint(mixed));
}

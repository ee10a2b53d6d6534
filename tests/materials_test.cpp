/*
 * Compares the material table with a second, independent copy of its names and densities, then
 * looks at the letters of the grade names and at indexes outside the table. Names are decoded to
 * code points where look-alike letters matter, and densities are compared bit by bit with values
 * built from integers.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "engine/materials.h"

using namespace truba::number;
using namespace truba::engine;

namespace {

// Code points of a UTF-8 name, to tell Cyrillic Х from Latin X.
std::u32string CodePoints(std::string_view utf8)
{
    // The text must be well-formed UTF-8, since the lead byte alone tells how many bytes are read.
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte. For Cyrillic Х, bytes D0 A5, the
        // length is 2 and the mask 0x1F, leaving 0x10; shifted by 6 and joined with 0x25 it gives
        // U+0425.
        char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += cp;
        i += len;
    }
    return out;
}

// A whole number's extended bits, worked out with integers alone: the bits the
// x87 gives the literal.
Extended WholeNumber(std::uint64_t n)
{
    // n must not be 0, which has no top bit. For 7850 the top bit is 12, so the exponent field is
    // 0x3FFF + 12 and the shift by 51 brings that bit to bit 63, where the extended format keeps
    // its explicit leading one.
    const int top = std::bit_width(n) - 1;
    return Extended::FromBits(static_cast<std::uint16_t>(0x3FFF + top), n << (63 - top));
}

// The one place that writes the table out on its own: a new material is a row
// here and a row in the table.
TEST(Materials, NamesAndDensitiesInListOrder)
{
    const std::pair<const char *, std::uint64_t> expected[] = {
        {"углеродистая сталь", 7850},
        {"04Х18Н10", 7900},
        {"06XH28MДT", 7960},
        {"08X13", 7700},
        {"08X17T", 7700},
        {"08X20H14C2", 7700},
        {"08X18H10", 7900},
        {"08X18H10T", 7900},
        {"08X18H12T", 7950},
        {"08X17H15M3T", 8100},
        {"08X22H6T", 7600},
        {"08X18H12Б", 7900},
        {"10X17H13M2T", 8000},
        {"10X23H18", 7950},
        {"12X13", 7700},
        {"12X17", 7700},
        {"12X18H10T", 7950},
        {"12X18H12T", 7900},
        {"12X18H9", 7900},
        {"15X25T", 7600},
        {"17X18H9", 7900},
        {"дюралюминий", 2850},
        {"титан", 4540},
        {"медь", 8960},
        {"латунь", 8600},
        {"свинец", 11340},
        {"золото", 19300},
    };
    // Must stop the test on a difference, as the loop uses one index for both tables.
    ASSERT_EQ(std::size(expected), kMaterials.size());
    for (std::size_t i = 0; i < kMaterials.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].first, kMaterials[i].name);
        EXPECT_EQ(HexBits(WholeNumber(expected[i].second)), HexBits(kMaterials[i].density));
    }
}

TEST(Materials, GradeNamesMixAlphabetsExactly)
{
    // Rows 1, 2 and 11 hold Cyrillic letters, written as escapes because they look like Latin ones
    // on screen. The other grades, rows 3 to 20, may use only digits and the Latin letters listed
    // below.
    EXPECT_EQ(U"04\u042518\u041d10", CodePoints(kMaterials[1].name));
    EXPECT_EQ(U"06XH28M\u0414T", CodePoints(kMaterials[2].name));
    EXPECT_EQ(U"08X18H12\u0411", CodePoints(kMaterials[11].name));
    for (int row = 3; row <= 20; ++row) {
        if (row == 11)
            continue;
        for (char32_t cp : CodePoints(kMaterials[row].name)) {
            SCOPED_TRACE(row);
            EXPECT_TRUE(
                (cp >= U'0' && cp <= U'9') || std::u32string_view(U"XHTMC").find(cp) != std::u32string_view::npos)
                << "unexpected letter U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
}

TEST(Materials, IndexOutsideTableIsCarbonSteel)
{
    // A list with no row selected gives -1, and kMaterialCount is the first index past the end.
    EXPECT_EQ(7850, MaterialDensity(-1));
    EXPECT_EQ(7850, MaterialDensity(kMaterialCount));
    EXPECT_EQ(kMaterials.back().density, MaterialDensity(kMaterialCount - 1));
    // Addresses are compared, so MaterialAt has to return the table's own entry and not an equal
    // copy.
    EXPECT_EQ(&kMaterials[kCarbonSteelRow], &MaterialAt(kMaterialCount));
    EXPECT_EQ(&kMaterials.back(), &MaterialAt(kMaterialCount - 1));
}

}  // namespace

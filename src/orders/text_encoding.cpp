#include "orders/text_encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "orders/byte_scan.h"
#include "orders/utf8.h"

namespace truba::orders {

namespace {

// Windows-1251's upper half below the letters (0x80-0xBF); 0 where it has no
// character (0x98).
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402,
    0x0403,
    0x201A,
    0x0453,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x20AC,
    0x2030,
    0x0409,
    0x2039,
    0x040A,
    0x040C,
    0x040B,
    0x040F,
    0x0452,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x0000,
    0x2122,
    0x0459,
    0x203A,
    0x045A,
    0x045C,
    0x045B,
    0x045F,
    0x00A0,
    0x040E,
    0x045E,
    0x0408,
    0x00A4,
    0x0490,
    0x00A6,
    0x00A7,
    0x0401,
    0x00A9,
    0x0404,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x0407,
    0x00B0,
    0x00B1,
    0x0406,
    0x0456,
    0x0491,
    0x00B5,
    0x00B6,
    0x00B7,
    0x0451,
    0x2116,
    0x0454,
    0x00BB,
    0x0458,
    0x0405,
    0x0455,
    0x0457,
};

// The length of the valid UTF-8 sequence at i, or 0 (overlong forms,
// surrogates and values past U+10FFFF are not valid).
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, char32_t &c)
{
    const char *const at = s.data() + i;  // plain reads: this runs for every byte of a file
    const auto b0 = static_cast<unsigned char>(at[0]);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(at[k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// Whether the word's bytes are four two-byte sequences: each lead byte
// 110xxxxx but not C0 or C1 (its bits 1-4 not all zero), each next one 10xxxxxx.
constexpr bool FourTwoByteSequences(std::uint64_t word)
{
    constexpr std::uint64_t kPairBits = 0xC0E0C0E0C0E0C0E0;
    constexpr std::uint64_t kPairs = 0x80C080C080C080C0;
    constexpr std::uint64_t kLeadValue = 0x001E001E001E001E;
    constexpr std::uint64_t kLaneTop = 0x8000800080008000;
    // A lane of a lead's value bits reaches its top bit by the addition
    // unless it is zero, and never carries into the next lane.
    return (word & kPairBits) == kPairs &&
        (((word & kLeadValue) + (kLaneTop - 0x0001000100010001)) & kLaneTop) == kLaneTop;
}

}  // namespace

std::string ValidUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8SequenceAt(s, i, c);
        if (length == 0) {
            AppendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
    }
    return out;
}

bool HasHighByte(std::string_view bytes)
{
    return AsciiEnd(bytes, 0) < bytes.size();
}

bool IsUtf8(std::string_view bytes)
{
    const char *const data = bytes.data();
    for (std::size_t i = AsciiEnd(bytes, 0); i < bytes.size(); i = AsciiEnd(bytes, i)) {
        // Two-byte sequences (Cyrillic, a name's every letter) in line: a
        // lead byte of C2-DF and a continuation byte, as Utf8SequenceAt has
        // them; four such in a word at a time, then one at a time.
        while (bytes.size() - i >= 8 && FourTwoByteSequences(WordAt(data + i)))
            i += 8;
        while (i + 1 < bytes.size() && static_cast<unsigned char>(data[i]) >= 0xC2 &&
            static_cast<unsigned char>(data[i]) <= 0xDF && (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80)
            i += 2;
        if (i == bytes.size() || static_cast<unsigned char>(data[i]) < 0x80)
            continue;
        char32_t c = 0;
        const std::size_t length = Utf8SequenceAt(bytes, i, c);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string FromWindows1251(std::string_view bytes)
{
    std::string out;
    AppendFromWindows1251(out, bytes);
    return out;
}

void AppendFromWindows1251(std::string &out, std::string_view bytes)
{
    out.reserve(out.size() + bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t ascii = AsciiEnd(bytes, i);  // as it is
        out.append(bytes.data() + i, ascii - i);
        if (ascii == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes.data()[ascii]);
        i = ascii + 1;
        if (b >= 0xC0)
            AppendUtf8(out, 0x0410 + (b - 0xC0));
        else if (kUpperHalf[b - 0x80] != 0)
            AppendUtf8(out, kUpperHalf[b - 0x80]);
        else
            AppendUtf8(out, 0xFFFD);
    }
}

std::string ToWindows1251(std::string_view utf8)
{
    std::string out;
    AppendToWindows1251(out, utf8);
    return out;
}

void AppendToWindows1251(std::string &out, std::string_view utf8)
{
    out.reserve(out.size() + utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        std::size_t length = Utf8SequenceAt(utf8, i, c);
        if (length == 0) {
            length = 1;
            c = 0xFFFD;
        }
        i += length;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0x0410 && c <= 0x044F) {
            out += static_cast<char>(0xC0 + (c - 0x0410));
        } else {
            char byte = '?';
            for (std::size_t k = 0; k < kUpperHalf.size(); ++k)
                if (kUpperHalf[k] != 0 && kUpperHalf[k] == c)
                    byte = static_cast<char>(0x80 + k);
            out += byte;
        }
    }
}

}  // namespace truba::orders

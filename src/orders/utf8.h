/*
 * Writes code points as UTF-8 and counts the characters of UTF-8 text. The two functions are
 * independent and share no state.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orders/byte_scan.h"

namespace truba::orders {

// Appends one code point as UTF-8.
inline void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// How many characters a UTF-8 text holds: its bytes that continue none
// (10xxxxxx), counted eight at a time.
inline std::size_t CodePoints(std::string_view utf8)
{
    std::size_t continuing = 0;
    std::size_t at = 0;
    for (; utf8.size() - at >= 8; at += 8) {
        const std::uint64_t word = WordAt(utf8.data() + at);
        // A byte counts when its bit 7 is set and its bit 6 clear; the shift brings bit 6 up to
        // bit 7's place. What crosses into the next byte lands in its bit 0, which the mask drops.
        continuing += static_cast<std::size_t>(std::popcount(word & ~(word << 1) & kHighBits));
    }
    for (; at < utf8.size(); ++at)
        continuing += (static_cast<unsigned char>(utf8.data()[at]) & 0xC0) == 0x80 ? std::size_t{1} : 0;
    return utf8.size() - continuing;
}

}  // namespace truba::orders

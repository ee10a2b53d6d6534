#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace truba::orders {

// Runs of bytes are scanned eight at a time: a word with none of the bytes
// looked for (or none above 0x7F) is passed over whole.
inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The eight bytes at `at` as a word whose lowest byte is the first, whatever
// the processor's byte order.
inline std::uint64_t WordAt(const char *at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Non-zero when a byte of the word is zero.
constexpr std::uint64_t ZeroByte(std::uint64_t word)
{
    return (word - kOnes) & ~word & kHighBits;
}

// A flag (the byte's high bit) for each byte of the word that is zero, and
// for no other: no borrow runs from byte to byte, so every flag is a match.
constexpr std::uint64_t ExactZeroBytes(std::uint64_t word)
{
    constexpr std::uint64_t kLowBits = ~kHighBits;
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// Where the first of the bytes a, b, c or d stands in [from, to), a word at a
// time; `to` when none does.
std::size_t RunEndInWords(const char *data, std::size_t from, std::size_t to, char a, char b, char c, char d);

// Where the first of the bytes a, b, c or d stands in [from, to); `to` when
// none does. The bytes looked for (separators, the quote, line ends) are all
// below 0x40.
inline std::size_t RunEnd(const char *data, std::size_t from, std::size_t to, char a, char b, char c, char d)
{
    assert(static_cast<unsigned char>(a | b | c | d) < 64);
    if (to - from >= 8)
        return RunEndInWords(data, from, to, a, b, c, d);
    // Most runs (a number's digits) are shorter than a word: their bytes one
    // at a time, each tested against a word with a bit for each byte looked for.
    const auto bit = [](char x) { return std::uint64_t{1} << (static_cast<unsigned char>(x) & 63); };
    const std::uint64_t set = bit(a) | bit(b) | bit(c) | bit(d);
    for (std::size_t at = from; at < to; ++at)
        if (const auto x = static_cast<unsigned char>(data[at]); x < 64 && ((set >> x) & 1) != 0)
            return at;
    return to;
}

// Where the first byte above 0x7F stands from `from`; the size when none does.
inline std::size_t AsciiEnd(std::string_view s, std::size_t from)
{
    const char *const data = s.data();
    std::size_t at = from;
    while (s.size() - at >= 8 && (WordAt(data + at) & kHighBits) == 0)
        at += 8;
    while (at < s.size() && static_cast<unsigned char>(data[at]) < 0x80)
        ++at;
    return at;
}

}  // namespace truba::orders

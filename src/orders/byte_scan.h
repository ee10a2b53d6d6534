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

// Where the first of the bytes a, b, c or d stands in [from, to); `to` when
// none does. The bytes looked for (separators, the quote, line ends) are all
// below 0x40.
inline std::size_t RunEnd(const char *data, std::size_t from, std::size_t to, char a, char b, char c, char d)
{
    assert(static_cast<unsigned char>(a | b | c | d) < 64);
    // Most runs (a number's digits) are shorter than a word: their bytes one
    // at a time, each tested against a word with a bit for each byte looked for.
    if (to - from < 8) {
        const auto bit = [](char x) { return std::uint64_t{1} << (static_cast<unsigned char>(x) & 63); };
        const std::uint64_t set = bit(a) | bit(b) | bit(c) | bit(d);
        for (std::size_t at = from; at < to; ++at)
            if (const auto x = static_cast<unsigned char>(data[at]); x < 64 && ((set >> x) & 1) != 0)
                return at;
        return to;
    }
    // Longer runs a word at a time. The lowest byte a test flags is a true
    // match (a borrow only flags bytes above one), so the first match is
    // where the lowest flag is.
    const std::uint64_t wa = kOnes * static_cast<unsigned char>(a);
    const std::uint64_t wb = kOnes * static_cast<unsigned char>(b);
    const std::uint64_t wc = kOnes * static_cast<unsigned char>(c);
    const std::uint64_t wd = kOnes * static_cast<unsigned char>(d);
    const auto found = [&](std::uint64_t word) {
        return ZeroByte(word ^ wa) | ZeroByte(word ^ wb) | ZeroByte(word ^ wc) | ZeroByte(word ^ wd);
    };
    std::size_t at = from;
    for (; to - at >= 8; at += 8)
        if (const std::uint64_t flags = found(WordAt(data + at)); flags != 0)
            return at + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
    if (at == to)
        return to;
    // The last word of the run, less the bytes seen already (none of which
    // matched, so none lends a false flag to those after it).
    const std::size_t seen = 8 - (to - at);
    const std::uint64_t flags = found(WordAt(data + to - 8)) >> (8 * seen);
    return flags == 0 ? to : at + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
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

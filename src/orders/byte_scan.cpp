#include "orders/byte_scan.h"

namespace truba::orders {

std::size_t RunEndInWords(const char *data, std::size_t from, std::size_t to, char a, char b, char c, char d)
{
    // The lowest byte a test flags is a true match (a borrow only flags bytes
    // above one), so the first match is where the lowest flag is.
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

}  // namespace truba::orders

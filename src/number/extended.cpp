/*
 * Prints the stored bits as hex without decoding them, so -0, NaN payloads and non-canonical
 * encodings stay distinguishable.
 */
#include "number/extended.h"

#include <ostream>

namespace truba::number {

std::string HexBits(Extended value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    // Highest nibble first, leading zeros kept: -2 gives C000:8000000000000000.
    for (int shift = 12; shift >= 0; shift -= 4)
        text += kHex[(value.SignAndExponent() >> shift) & 0xF];
    text += ':';
    for (int shift = 60; shift >= 0; shift -= 4)
        text += kHex[(value.Significand() >> shift) & 0xF];
    return text;
}

std::ostream &operator<<(std::ostream &out, Extended value)
{
    return out << HexBits(value);
}

}  // namespace truba::number

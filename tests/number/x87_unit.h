#pragma once

#include <cstring>
#include <limits>

#include "number/extended.h"

using truba::number::Extended;

// Extended values to and from the x87 unit's own long double, through the
// 10-byte memory pattern. Only where long double is that format.
static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
    "the x87 long double is needed here");

inline long double ToHardware(Extended x)
{
    const Extended::Bytes bytes = x.ToBytes();
    long double value = 0;
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

inline Extended FromHardware(long double value)
{
    Extended::Bytes bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    return Extended::FromBytes(bytes);
}

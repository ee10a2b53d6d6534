// libFuzzer target over the extended type: two operands as raw 10-byte
// patterns (any bits, the encodings the x87 refuses included), every operation
// compared with the x87 unit bit for bit. Built only where long double is the
// x87 format. A difference prints both patterns and aborts.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "number/extended.h"
#include "x87_unit.h"

using namespace truba::number;

namespace {

void Expect(const char *what, Extended a, Extended b, Extended ours, long double hardware)
{
    const Extended theirs = FromHardware(hardware);
    if (ours.SignAndExponent() == theirs.SignAndExponent() && ours.Significand() == theirs.Significand())
        return;
    std::fprintf(stderr, "\nextended_fuzzer: property violated: %s\n  a %s, b %s\n  ours %s, x87 %s\n", what,
        HexBits(a).c_str(), HexBits(b).c_str(), HexBits(ours).c_str(), HexBits(theirs).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Extended::Bytes first{}, second{};
    std::memcpy(first.data(), data, size < 10 ? size : 10);
    if (size > 10)
        std::memcpy(second.data(), data + 10, size - 10 < 10 ? size - 10 : 10);
    const Extended a = Extended::FromBytes(first), b = Extended::FromBytes(second);

    volatile long double hx = ToHardware(a), hy = ToHardware(b);
    const long double x = hx, y = hy;
    Expect("a + b", a, b, a + b, x + y);
    Expect("a - b", a, b, a - b, x - y);
    Expect("a * b", a, b, a * b, x * y);
    Expect("a / b", a, b, a / b, x / y);
    Expect("-a", a, b, -a, -x);
    if ((a <=> b) != (x <=> y) || (a == b) != (x == y) || (a < b) != (x < y) || (a <= b) != (x <= y)) {
        std::fprintf(stderr, "\nextended_fuzzer: property violated: comparison\n  a %s, b %s\n", HexBits(a).c_str(),
            HexBits(b).c_str());
        std::abort();
    }

    std::uint64_t word = 0;
    std::memcpy(&word, first.data(), sizeof word);
    volatile std::uint64_t unsignedWord = word;
    volatile std::int64_t signedWord = static_cast<std::int64_t>(word);
    Expect("uint64", a, b, Extended(word), static_cast<long double>(unsignedWord));
    Expect("int64", a, b, Extended(static_cast<std::int64_t>(word)), static_cast<long double>(signedWord));
    return 0;
}

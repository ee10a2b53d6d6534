// Extended against the x87 unit, bit for bit: every operation on a table of
// edge classes and on seeded random operands. Built only where long double is
// the x87 format; a second copy runs the plain 64-bit code (no 128-bit integer).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "number/extended.h"
#include "x87_unit.h"

using namespace truba::number;

#ifdef TRUBA_EXTENDED_PORTABLE
#define VERSUS_X87 PortableExtendedVersusX87
#else
#define VERSUS_X87 ExtendedVersusX87
#endif

namespace {

bool SameBits(Extended a, Extended b)
{
    return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

enum class Op { Add, Subtract, Multiply, Divide };
constexpr const char *kOpNames[] = {"+", "-", "*", "/"};

Extended Ours(Op op, Extended a, Extended b)
{
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Subtract:
        return a - b;
    case Op::Multiply:
        return a * b;
    case Op::Divide:
        return a / b;
    }
    return {};
}

Extended Hardware(Op op, Extended a, Extended b)
{
    // volatile: the unit computes, never the compiler's constant folding
    volatile long double x = ToHardware(a);
    volatile long double y = ToHardware(b);
    long double r = 0;
    switch (op) {
    case Op::Add:
        r = x + y;
        break;
    case Op::Subtract:
        r = x - y;
        break;
    case Op::Multiply:
        r = x * y;
        break;
    case Op::Divide:
        r = x / y;
        break;
    }
    return FromHardware(r);
}

// Counts the operations and keeps the first few differences for the report.
struct Tally {
    long long checked = 0;
    long long failed = 0;
    std::string report;

    void Fail(const std::string &line)
    {
        if (++failed <= 12)
            report += line + "\n";
    }

    // Every result to the bit, NaNs included: an invalid operation gives the
    // default NaN, a NaN operand is passed on as the unit passes it.
    void Expect(const std::string &what, Extended ours, Extended hardware)
    {
        ++checked;
        if (!SameBits(ours, hardware))
            Fail(what + ": ours " + HexBits(ours) + ", x87 " + HexBits(hardware));
    }

    void CheckArithmetic(Op op, Extended a, Extended b)
    {
        Expect(
            HexBits(a) + " " + kOpNames[static_cast<int>(op)] + " " + HexBits(b), Ours(op, a, b), Hardware(op, a, b));
    }

    void CheckCompare(Extended a, Extended b)
    {
        ++checked;
        volatile long double x = ToHardware(a);
        volatile long double y = ToHardware(b);
        const long double hx = x, hy = y;
        const bool hardware[] = {hx == hy, hx != hy, hx<hy, hx <= hy, hx> hy, hx >= hy};
        const bool ours[] = {a == b, a != b, a<b, a <= b, a> b, a >= b};
        const bool ordering = (hx <=> hy) == (a <=> b);
        if (std::memcmp(hardware, ours, sizeof ours) != 0 || !ordering)
            Fail("compare " + HexBits(a) + " with " + HexBits(b));
    }

    void CheckAll(Extended a, Extended b)
    {
        for (Op op : {Op::Add, Op::Subtract, Op::Multiply, Op::Divide})
            CheckArithmetic(op, a, b);
        CheckCompare(a, b);
    }
};

// The edge classes, each with both signs: zeros, the smallest and largest
// subnormals, the smallest and largest normals, values around 1 whose sums tie
// or carry out of the significand, exponents 1, 63, 64, 65 and more apart, the
// half-ulp of the largest value (its sum with it ties and overflows), infinity
// and NaNs, and the encodings the x87 refuses.
std::vector<Extended> EdgeValues()
{
    const std::uint16_t exponents[] = {
        1, 2, 63, 64, 65,                        // just above the subnormals
        0x3FBE, 0x3FBF, 0x3FC0, 0x3FFE, 0x3FFF,  // 2^-65, 2^-64, 2^-63, 1/2, 1
        0x4000, 0x403E, 0x403F, 0x4040,          // 2, 2^63, 2^64, 2^65
        0x7FBD, 0x7FBE, 0x7FFD, 0x7FFE,          // half-ulps of the largest value, the top
    };
    const std::uint64_t significands[] = {
        0x8000000000000000,
        0x8000000000000001,
        0x8000000000000002,
        0x8000000080000000,
        0xC000000000000000,
        0xAAAAAAAAAAAAAAAB,
        0xFFFFFFFFFFFFFFFE,
        0xFFFFFFFFFFFFFFFF,
    };
    std::vector<Extended> values;
    for (bool negative : {false, true}) {
        values.push_back(Extended::FromBits(negative, 0, 0));
        for (std::uint64_t subnormal :
            {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3}, 0x4000000000000000u, 0x7FFFFFFFFFFFFFFFu})
            values.push_back(Extended::FromBits(negative, 0, subnormal));
        for (std::uint16_t exponent : exponents) {
            for (std::uint64_t significand : significands)
                values.push_back(Extended::FromBits(negative, exponent, significand));
        }
        values.push_back(Extended::Infinity(negative));
        values.push_back(Extended::FromBits(negative, 0x7FFF, 0xC000000000000000));  // quiet NaN
        values.push_back(Extended::FromBits(negative, 0x7FFF, 0x8000000000000001));  // signalling NaN
        values.push_back(Extended::FromBits(negative, 0x3FFF, 0x4000000000000000));  // unnormal
        values.push_back(Extended::FromBits(negative, 0, 0x8000000000000001));       // pseudo-denormal
        values.push_back(Extended::FromBits(negative, 0x7FFF, 0));                   // pseudo-infinity
    }
    return values;
}

TEST(VERSUS_X87, EdgeClasses)
{
    const std::vector<Extended> values = EdgeValues();
    Tally tally;
    for (Extended a : values) {
        tally.Expect("negated " + HexBits(a), -a, FromHardware(-ToHardware(a)));
        for (Extended b : values)
            tally.CheckAll(a, b);
    }
    EXPECT_EQ(0, tally.failed) << tally.failed << " of " << tally.checked << " differ, the first:\n" << tally.report;
    EXPECT_GT(tally.checked, 400'000);
}

// Random operands of four kinds: any exponent; exponents within 70 of each
// other (alignment, cancellation, carries); results near the bottom of the
// normal range (gradual underflow); results near the top (overflow).
class RandomOperands {
public:
    explicit RandomOperands(std::uint64_t seed)
        : random_(seed)
    {
    }

    Extended Any()
    {
        const auto exponent = static_cast<std::uint16_t>(random_() % 0x7FFF);
        return Make(exponent);
    }

    Extended Near(Extended x, int spread)
    {
        const int exponent = x.BiasedExponent() + static_cast<int>(random_() % (2 * spread + 1)) - spread;
        return Make(static_cast<std::uint16_t>(std::clamp(exponent, 0, 0x7FFE)));
    }

    // An exponent field whose sum with `other`'s lands `offset` from `target`
    // (for a product; the negated offset for a quotient).
    Extended Complement(Extended other, int target, int spread, bool forQuotient)
    {
        const int offset = static_cast<int>(random_() % (2 * spread + 1)) - spread;
        int exponent =
            forQuotient ? other.BiasedExponent() - target + offset : target - other.BiasedExponent() + offset;
        return Make(static_cast<std::uint16_t>(std::clamp(exponent, 0, 0x7FFE)));
    }

private:
    Extended Make(std::uint16_t exponent)
    {
        std::uint64_t significand = random_();
        switch (random_() % 8) {  // runs of ones and zeros make carries and exact ties
        case 0:
            significand |= 0xFFFFFFFF;
            break;
        case 1:
            significand &= ~std::uint64_t{0} << 40;
            break;
        default:
            break;
        }
        if (exponent == 0)
            significand &= ~Extended::kIntegerBit;
        else
            significand |= Extended::kIntegerBit;
        return Extended::FromBits((random_() & 1) != 0, exponent, significand);
    }

    std::mt19937_64 random_;
};

TEST(VERSUS_X87, RandomOperands)
{
    constexpr int kPerKind = 100'000;
    RandomOperands random(20240617);
    Tally tally;
    for (int i = 0; i < kPerKind; ++i) {
        const Extended a = random.Any();
        tally.CheckAll(a, random.Any());
        tally.CheckAll(a, random.Near(a, 70));
        tally.CheckArithmetic(Op::Multiply, a, random.Complement(a, Extended::kBias, 70, false));
        tally.CheckArithmetic(Op::Divide, a, random.Complement(a, -Extended::kBias, 70, true));
        tally.CheckArithmetic(Op::Multiply, a, random.Complement(a, 0x7FFE + Extended::kBias, 3, false));
        tally.CheckArithmetic(Op::Divide, a, random.Complement(a, 0x7FFE - Extended::kBias, 3, true));
    }
    EXPECT_EQ(0, tally.failed) << tally.failed << " of " << tally.checked << " differ, the first:\n" << tally.report;
}

TEST(VERSUS_X87, IntegersConvertExactly)
{
    std::vector<std::int64_t> signedValues = {0, 1, -1, 2, 3, 1000, std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() + 1};
    std::vector<std::uint64_t> unsignedValues = {0, 1, 0x8000000000000000u, 0xFFFFFFFFFFFFFFFFu, 0x7FFFFFFFFFFFFFFFu};
    std::mt19937_64 random(17);
    for (int i = 0; i < 20'000; ++i) {
        const std::uint64_t bits = random() >> (random() % 64);
        signedValues.push_back(static_cast<std::int64_t>(bits) * ((i & 1) != 0 ? -1 : 1));
        unsignedValues.push_back(bits);
    }
    Tally tally;
    for (std::int64_t v : signedValues) {
        volatile std::int64_t in = v;
        tally.Expect(std::to_string(v), Extended(v), FromHardware(static_cast<long double>(in)));
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            tally.Expect(std::to_string(v), Extended(static_cast<int>(v)), FromHardware(static_cast<long double>(in)));
    }
    for (std::uint64_t v : unsignedValues) {
        volatile std::uint64_t in = v;
        tally.Expect(std::to_string(v), Extended(v), FromHardware(static_cast<long double>(in)));
    }
    EXPECT_EQ(0, tally.failed) << tally.report;
}

}  // namespace

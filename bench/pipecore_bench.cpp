/*
 * Times the calculation engine without a window: the mass formulas, reading and writing numbers,
 * whole Calculate requests with very long fields, and order lines. Inputs are built before the
 * timed loop, and results go through DoNotOptimize, since the compiler could otherwise drop calls
 * whose value nobody uses. Related benchmarks share a helper that holds the loop and differ in the
 * values or the callable they hand it. Random inputs come from generators with fixed seeds, so a
 * rerun of the same program times the same texts.
 */
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculation.h"
#include "engine/input_text.h"
#include "engine/mass_text.h"
#include "engine/materials.h"
#include "engine/pipe_mass.h"
#include "midpoint_text.h"
#include "number/number_text.h"
#include "orders/look_alike.h"
#include "orders/order_line.h"

using namespace truba::number;
using namespace truba::engine;

namespace {

using namespace truba::number::extended_literals;

void BM_RoundPipeMass(benchmark::State &state)
{
    Extended d = 57, s = 3.5_ext;
    for (auto _ : state) {
        // Passing the variable itself makes the compiler assume it may have changed, so the mass
        // has to be worked out again on every pass instead of being computed once or folded into a
        // constant.
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(RoundPipeMass(16, d, s));
    }
}
BENCHMARK(BM_RoundPipeMass);

// The sides go in longer first, the order in which ProfilePipeMass is given them elsewhere too.
// The callers below differ only in the sizes, so their times can be compared directly.
void ProfileAt(benchmark::State &state, Extended a, Extended b, Extended s)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(ProfilePipeMass(16, a, b, s));
    }
}
void BM_ProfilePipeMass_FirstNode(benchmark::State &state)
{
    ProfileAt(state, 15, 10, 1);
}
void BM_ProfilePipeMass_LastNode(benchmark::State &state)
{
    ProfileAt(state, 120, 120, 8);
}
void BM_ProfilePipeMass_NoNode(benchmark::State &state)
{
    ProfileAt(state, 100, 60, 4);
}
BENCHMARK(BM_ProfilePipeMass_FirstNode);
BENCHMARK(BM_ProfilePipeMass_LastNode);
BENCHMARK(BM_ProfilePipeMass_NoNode);

void BM_ReadNumber(benchmark::State &state)
{
    // Built once outside the loop, so the time covers the reading and not the making of the
    // string.
    const std::string text = "1420.75";
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNumber(text));
}
BENCHMARK(BM_ReadNumber);

void BM_CommaToPoint(benchmark::State &state)
{
    const std::string text = "3,5";
    for (auto _ : state)
        benchmark::DoNotOptimize(CommaToPoint(text));
}
BENCHMARK(BM_CommaToPoint);

void BM_FormatMassPerMetre(benchmark::State &state)
{
    // The mass per metre of a 57 × 3.5 pipe at density 7850: π × (57 − 3.5) × 3.5 × 7.85 / 1000 =
    // 4.6178…, which is written as 4.62.
    Extended m = 4.6178657_ext;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(FormatMassPerMetre(m, "."));
    }
}
BENCHMARK(BM_FormatMassPerMetre);

// Number text side by side with the C library on the same inputs. Where long
// double is the x87 format (x86-64 Linux) glibc's strtold and snprintf are the
// yardstick; elsewhere only our side runs.
#if defined(__x86_64__) && LDBL_MANT_DIG == 64 && defined(__GLIBC__)
#define TRUBA_BENCH_GLIBC 1
#endif

const std::vector<std::string> kTypicalTexts = {
    "57", "3.5", "1420.75", "0.348", "12", "7850", "2.86", "108", "0.5", "219.1", "6000", "4.5"};
// These hold 17 to 19 significant digits, so the digits of each text, taken as a whole number,
// still fit in 64 bits.
const std::vector<std::string> kLongTexts = {
    "3.141592653589793238", "1420.7512345678901", "0.12345678901234567", "98765432109876543.2", "2.7182818284590452"};
// The first three specials are the largest finite value, the smallest subnormal and, fourth in the
// list, the smallest normal value of the 80-bit format; 6.7e-4940 is a subnormal too. The others
// lie well inside the range but need large powers of ten.
const std::vector<std::string> kExtremeTexts = {"1.18973149535723176502e4932", "3.6451995318824746e-4951",
    "1.2345678901234567e4900", "3.3621031431120935063e-4932", "6.7e-4940", "9.87654321e-4900"};

// One iteration reads the whole list, so the reported time is per list and not per text. The
// reader is a template parameter, which lets ReadNumber and strtold run through the same loop.
template <typename Read> void ReadAll(benchmark::State &state, const std::vector<std::string> &texts, Read read)
{
    for (auto _ : state) {
        for (const std::string &text : texts)
            benchmark::DoNotOptimize(read(text));
    }
    // Counts texts, which makes the items rate comparable between lists of different length: 1000
    // iterations over the 12 typical texts are 12,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void BM_Read_Typical(benchmark::State &state)
{
    ReadAll(state, kTypicalTexts, [](const std::string &t) { return ReadNumber(t); });
}
void BM_Read_19Digits(benchmark::State &state)
{
    ReadAll(state, kLongTexts, [](const std::string &t) { return ReadNumber(t); });
}
void BM_Read_Extremes(benchmark::State &state)
{
    ReadAll(state, kExtremeTexts, [](const std::string &t) { return ReadNumber(t); });
}
BENCHMARK(BM_Read_Typical);
BENCHMARK(BM_Read_19Digits);
BENCHMARK(BM_Read_Extremes);

// Masses as the engine gives them, and values at the ends of the range.
std::vector<Extended> TypicalMasses()
{
    using namespace truba::number::extended_literals;
    // Together these reach every choice of decimals in MassDecimals below. Per metre, 0.0123456789
    // takes four, 0.98765 three, 57.123456 two and 1420.75 one; as totals, 7.5 takes two,
    // 57.123456 one and 1420.75 none. Keep each range covered when changing the list.
    return {4.6178657_ext, 0.0123456789_ext, 0.98765_ext, 57.123456_ext, 1420.75_ext, 123456.789_ext, 7.5_ext,
        Ratio(1, 3), Ratio(2000, 7), Ratio(123456789, 7)};
}
std::vector<Extended> ExtremeValues()
{
    return {Extended::Max(), Extended::MinNormal(), Extended::DenormMin(), Extended::FromBits(false, 3, 123456789),
        Extended::FromBits(false, 0x7FF0, 0xA2B3C4D5E6F70819u), Extended::FromBits(false, 0x0010, 0xF123456789ABCDEFu)};
}

void BM_Write_Masses(benchmark::State &state)
{
    const std::vector<Extended> masses = TypicalMasses();
    for (auto _ : state) {
        for (const Extended m : masses) {
            benchmark::DoNotOptimize(FormatMassPerMetre(m, "."));
            benchmark::DoNotOptimize(FormatTotalMass(m, "."));
        }
    }
    // Twice the number of masses, because each is written once per metre and once as a total: ten
    // masses make 20 texts per iteration.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * masses.size() * 2));
}
void BM_Write_18Digits(benchmark::State &state)
{
    const std::vector<Extended> masses = TypicalMasses();
    for (auto _ : state) {
        for (const Extended m : masses)
            benchmark::DoNotOptimize(WriteNumber(m, 18, 18, "."));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * masses.size()));
}
void BM_Write_Extremes(benchmark::State &state)
{
    const std::vector<Extended> values = ExtremeValues();
    for (auto _ : state) {
        for (const Extended v : values)
            benchmark::DoNotOptimize(WriteNumber(v, 18, 18, "."));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_Write_Masses);
BENCHMARK(BM_Write_18Digits);
BENCHMARK(BM_Write_Extremes);

#ifdef TRUBA_BENCH_GLIBC
long double ToLongDouble(Extended value)
{
    // Starts at zero so that any bytes of the long double that the copy does not cover have a set
    // value. Copying the bytes keeps the value bit for bit, with no arithmetic that could round
    // it.
    long double out = 0;
    const Extended::Bytes bytes = value.ToBytes();
    std::memcpy(&out, bytes.data(), bytes.size());
    return out;
}

void BM_Glibc_Read_Typical(benchmark::State &state)
{
    ReadAll(state, kTypicalTexts, [](const std::string &t) { return std::strtold(t.c_str(), nullptr); });
}
void BM_Glibc_Read_19Digits(benchmark::State &state)
{
    ReadAll(state, kLongTexts, [](const std::string &t) { return std::strtold(t.c_str(), nullptr); });
}
void BM_Glibc_Read_Extremes(benchmark::State &state)
{
    ReadAll(state, kExtremeTexts, [](const std::string &t) { return std::strtold(t.c_str(), nullptr); });
}
BENCHMARK(BM_Glibc_Read_Typical);
BENCHMARK(BM_Glibc_Read_19Digits);
BENCHMARK(BM_Glibc_Read_Extremes);

// The decimals the mass writers choose, so both sides print the same digits.
int MassDecimals(long double m, bool total)
{
    // The limits are tested on the value before rounding, so a total of 9.999 still takes two
    // decimals and prints as 10.00. For 57.123456 the total is 57.1 and the mass per metre 57.12.
    if (total)
        return m < 10 ? 2 : m < 1000 ? 1 : 0;
    return m < 0.1L ? 4 : m < 1 ? 3 : m < 100 ? 2 : 1;
}

template <typename Print> void PrintAll(benchmark::State &state, const std::vector<Extended> &values, Print print)
{
    // Converted before the loop, so that only the printing is timed. The item count is left to the
    // callers, since one of them prints each value twice.
    std::vector<long double> native;
    for (const Extended v : values)
        native.push_back(ToLongDouble(v));
    // Enough for the formats used: %Lf gets only the typical masses, and the extremes go through
    // %Lg, which switches to an exponent. The largest value printed with %Lf would need over 4,900
    // characters.
    char buffer[128];
    for (auto _ : state) {
        for (const long double v : native)
            print(buffer, v);
        // Makes the compiler treat the buffer as read by someone, so the writes to it cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
}

void BM_Glibc_Write_Masses(benchmark::State &state)
{
    PrintAll(state, TypicalMasses(), [](char *buffer, long double m) {
        std::snprintf(buffer, 128, "%.*Lf", MassDecimals(m, false), m);
        // The copy is part of the timed work, so the figure covers a finished string and not just
        // characters in a buffer.
        benchmark::DoNotOptimize(std::string(buffer));
        std::snprintf(buffer, 128, "%.*Lf", MassDecimals(m, true), m);
        benchmark::DoNotOptimize(std::string(buffer));
    });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * TypicalMasses().size() * 2));
}
void BM_Glibc_Write_18Digits(benchmark::State &state)
{
    PrintAll(state, TypicalMasses(), [](char *buffer, long double m) {
        // 18 significant digits, matching the 18 passed to WriteNumber in the benchmark this one
        // stands beside. %Lg drops trailing zeros, so 7.5 prints as 7.5.
        std::snprintf(buffer, 128, "%.18Lg", m);
        benchmark::DoNotOptimize(std::string(buffer));
    });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * TypicalMasses().size()));
}
void BM_Glibc_Write_Extremes(benchmark::State &state)
{
    PrintAll(state, ExtremeValues(), [](char *buffer, long double m) {
        std::snprintf(buffer, 128, "%.18Lg", m);
        benchmark::DoNotOptimize(std::string(buffer));
    });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ExtremeValues().size()));
}
BENCHMARK(BM_Glibc_Write_Masses);
BENCHMARK(BM_Glibc_Write_18Digits);
BENCHMARK(BM_Glibc_Write_Extremes);
#endif

// Calculate with every field `length` characters long: digits drawn at random
// after a lead that sets the magnitude (near 1, or in the subnormal range).
std::string LongField(const std::string &lead, std::size_t length, std::mt19937_64 &random)
{
    // The lead counts towards the length: "57." at length 1000 gets 997 random digits. A lead that
    // is already long enough comes back whole, not cut, so the length has to exceed it for any
    // random digits to appear.
    std::string text = lead;
    std::uniform_int_distribution<int> digit(0, 9);
    while (text.size() < length)
        text += static_cast<char>('0' + digit(random));
    return text;
}

void CalculateLong(
    benchmark::State &state, const std::string &lead, bool subnormal = false, PipeType type = PipeType::Round)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    // Seeded with the length, so each length has its own repeatable digits. All the fields draw
    // from this one generator in turn, so changing the order of the calls below changes their
    // texts.
    std::mt19937_64 random(length);
    CalcRequest request;
    request.type = type;
    // Subnormal sizes start with a 5 and the wall with 01, so that the wall
    // is less than half of each side and every field is read.
    request.a = LongField(subnormal ? lead + "5" : "57." + lead, length, random);
    request.b = LongField(subnormal ? lead + "5" : "57." + lead, length, random);
    // With the subnormal lead of 4935 zeros, a side is at least 5e-4936 and the wall is below
    // 2e-4937, far under half of it. Near 1 the wall is 3.… against half of 57.…, which is at
    // least 28.5.
    request.wall = LongField(subnormal ? lead + "01" : "3." + lead, length, random);
    request.length = LongField(subnormal ? lead + "5" : "12." + lead, length, random);
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(request));
}
void BM_Calculate_LongNearOne(benchmark::State &state)
{
    CalculateLong(state, "");
}
void BM_Calculate_LongTinyTail(benchmark::State &state)
{
    // Digits that only start far after the point: the fields still read as
    // sizes, but every digit counts towards the exact value.
    CalculateLong(state, std::string(4940, '0'));
}
void BM_Calculate_LongSubnormal(benchmark::State &state)
{
    // Every field a subnormal value: the most digits count.
    CalculateLong(state, "0." + std::string(4935, '0'), true);
}
void BM_Calculate_LongSubnormalRectangular(benchmark::State &state)
{
    // A rectangular pipe reads all four fields.
    CalculateLong(state, "0." + std::string(4935, '0'), true, PipeType::Rectangular);
}
void BM_Read_LongSubnormal(benchmark::State &state)
{
    // The reader alone on one such field, to set against the Calculate benchmarks that read
    // several.
    std::mt19937_64 random(1);
    const std::string text = LongField("0." + std::string(4935, '0'), static_cast<std::size_t>(state.range(0)), random);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNumber(text));
}
// The worst case of a long text: the exact midpoint of two neighbours, cut to
// the length or carried on with random digits, so that the reader compares
// every digit the midpoint has (or the text has, when it is shorter). As
// 0.d1d2… × 10^order, so that any length from a few characters holds digits.
std::string MidpointText(Extended below, std::size_t length, std::mt19937_64 &random)
{
    const midpoint_text::Decimal m = midpoint_text::MidpointAbove(below);
    // Moving the point in front of all the digits raises the exponent by their count: digits 125
    // with exponent -2 are 1.25, written as 0.125e1.
    const std::string suffix = "e" + std::to_string(m.exponent + static_cast<long long>(m.digits.size()));
    // The length must be at least 2 plus the suffix, or the unsigned subtraction wraps round and
    // all the digits are taken. The shortest length in use is 1000.
    std::string text = "0." + m.digits.substr(0, length - 2 - suffix.size());
    std::uniform_int_distribution<int> digit(0, 9);
    // Runs only when the midpoint has fewer digits than there is room for. The added digits put
    // the text at or just above the midpoint, which a reader can tell only after matching all of
    // the midpoint's digits.
    while (text.size() + suffix.size() < length)
        text += static_cast<char>('0' + digit(random));
    return text + suffix;
}

// A subnormal near 1e-4941 (about 11,500 significant digits can count) and a
// value near 1e4900 (about 4,900).
const Extended kSubnormalBelowMidpoint = Extended::FromBits(false, 0, 0x00000002540BE3FF);
// With rounding to nearest, a text cut short of the midpoint belongs to this value, and one
// carried past it to the neighbour ending in 19.
const Extended kLargeBelowMidpoint = Extended::FromBits(false, 0x7FF0, 0xA2B3C4D5E6F70818);

void ReadMidpoint(benchmark::State &state, Extended below)
{
    std::mt19937_64 random(1);
    const std::string text = MidpointText(below, static_cast<std::size_t>(state.range(0)), random);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadNumber(text));
}
void BM_Read_MidpointSubnormal(benchmark::State &state)
{
    ReadMidpoint(state, kSubnormalBelowMidpoint);
}
void BM_Read_MidpointLarge(benchmark::State &state)
{
    ReadMidpoint(state, kLargeBelowMidpoint);
}
void BM_Calculate_MidpointSubnormalRectangular(benchmark::State &state)
{
    // All four fields read: the wall a midpoint below half of the sides'.
    const auto length = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 random(length);
    CalcRequest request;
    request.type = PipeType::Rectangular;
    request.a = MidpointText(kSubnormalBelowMidpoint, length, random);
    request.b = MidpointText(kSubnormalBelowMidpoint, length, random);
    // In units of the smallest subnormal the wall is about 4,294,967,295.5 and each side about
    // 9,999,999,999.5. Half a side is then near 5,000,000,000, so the wall passes the check
    // whichever way the midpoints round.
    request.wall = MidpointText(Extended::FromBits(false, 0, 0x00000000FFFFFFFF), length, random);
    request.length = MidpointText(kSubnormalBelowMidpoint, length, random);
    // Checked once before timing, because a refused field ends the calculation early and the
    // figure would be for less work. After SkipWithError the loop below does not run.
    if (Calculate(request).failure != CalcFailure::None)
        state.SkipWithError("the fields were not all read");
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(request));
}

BENCHMARK(BM_Calculate_LongNearOne)->Arg(1000)->Arg(4000)->Arg(12000)->Arg(32767)->Unit(benchmark::kMicrosecond);
// Each length must exceed the lead, here 4,943 characters for "57." and the zeros, so 8000 leaves
// 3,057 random digits. 32767 is the most characters a size field takes.
BENCHMARK(BM_Calculate_LongTinyTail)->Arg(8000)->Arg(12000)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calculate_LongSubnormal)->Arg(6000)->Arg(12000)->Arg(20000)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calculate_LongSubnormalRectangular)->Arg(12000)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_LongSubnormal)->Arg(6000)->Arg(12000)->Arg(20000)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_MidpointSubnormal)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(12000)
    ->Arg(32767)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_MidpointLarge)->Arg(1000)->Arg(4000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calculate_MidpointSubnormalRectangular)->Arg(12000)->Arg(32767)->Unit(benchmark::kMicrosecond);

// Order lines as a stockist's order holds them: the three types by name, all
// the materials by name in their own, Latin, Cyrillic and lower-case letters,
// half the profile pipes at GOST sizes, lengths and pieces; or the same with a
// mass to turn into metres and whole pieces. The same lines on every machine.
std::vector<truba::orders::OrderLine> RealisticLines(bool reverse)
{
    std::mt19937 random(20261218);
    // The standard fixes the numbers this engine gives, while those of a distribution may differ
    // between libraries. Each line uses up several draws, so adding or removing one changes all
    // that follows.
    const auto pick = [&random](std::size_t n) { return random() % n; };
    const auto text = [](int whole, bool half) { return std::to_string(whole) + (half ? ",5" : ""); };
    const char *const types[] = {"круглая", "прямоугольная", "квадратная"};
    const int rectangular[][3] = {{60, 40, 3}, {80, 40, 4}, {100, 50, 5}, {40, 20, 2}, {120, 80, 6}, {150, 100, 8}};
    const int square[][2] = {{40, 3}, {50, 4}, {60, 5}, {80, 6}, {100, 7}, {25, 2}};
    const int diameters[] = {57, 76, 89, 108, 159, 219, 325, 426, 530};
    const char *const lengths[] = {"6", "12", "11,7", "9", ""};
    const char *const pieces[] = {"", "1", "5", "10", "24", "100"};
    const char *const masses[] = {"150", "1000", "2500", "12345,6", "500,5"};
    std::vector<std::string> materials;
    for (const Material &material : kMaterials) {
        const std::string name(material.name);
        std::string latin = truba::orders::FoldedName(name), lower = name;
        // Lowers only the letters A to Z, byte by byte. The bytes of a Cyrillic letter in UTF-8
        // are all outside that range, so such letters pass through whole and unchanged.
        for (char &c : lower)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        // Three spellings per material go into one list, so a plain draw from it picks material
        // and spelling together.
        materials.insert(materials.end(), {name, latin, lower});
    }
    std::vector<truba::orders::OrderLine> lines(4096);
    for (truba::orders::OrderLine &line : lines) {
        const std::size_t type = pick(3);
        line.type = types[type];
        line.material = materials[pick(materials.size())];
        // Drawn for round pipes too, although only the two profile branches use it.
        const bool gost = pick(2) == 0;
        if (type == 0) {
            line.a = std::to_string(diameters[pick(std::size(diameters))]);
            line.wall = text(3 + static_cast<int>(pick(6)), pick(2) == 0);
        } else if (type == 1) {
            const int *size = rectangular[pick(std::size(rectangular))];
            line.a = gost ? std::to_string(size[0]) : std::to_string(20 + pick(180));
            line.b = gost ? std::to_string(size[1]) : std::to_string(15 + pick(85));
            // Free walls run from 2 to 5,5 and free sides start at 20 and 15, so the wall stays
            // under half of the shorter side: at worst 5,5 against 7,5.
            line.wall = gost ? std::to_string(size[2]) : text(2 + static_cast<int>(pick(4)), pick(2) == 0);
            // About a third of these lines give the sides the other way round, so a listed 60 × 40
            // also turns up as 40 × 60.
            if (pick(3) == 0)
                std::swap(line.a, line.b);
        } else {
            const int *size = square[pick(std::size(square))];
            line.a = gost ? std::to_string(size[0]) : std::to_string(20 + pick(180));
            line.wall = gost ? std::to_string(size[1]) : text(2 + static_cast<int>(pick(4)), pick(2) == 0);
        }
        line.length = lengths[pick(std::size(lengths))];
        // A line carries either a mass or a number of pieces, never both; the other field stays
        // empty.
        if (reverse)
            line.mass = masses[pick(std::size(masses))];
        else
            line.pieces = pieces[pick(std::size(pieces))];
    }
    return lines;
}

void ComputeLines(benchmark::State &state, bool reverse)
{
    const std::vector<truba::orders::OrderLine> lines = RealisticLines(reverse);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(truba::orders::ComputeLine(lines[next]));
        // Each iteration computes one line and the index wraps after the last of the 4,096, so the
        // reported time is an average over the mix, and one item is counted per iteration.
        next = (next + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ComputeLine_RealisticForward(benchmark::State &state)
{
    ComputeLines(state, false);
}
void BM_ComputeLine_RealisticReverse(benchmark::State &state)
{
    ComputeLines(state, true);
}
BENCHMARK(BM_ComputeLine_RealisticForward);
BENCHMARK(BM_ComputeLine_RealisticReverse);

}  // namespace

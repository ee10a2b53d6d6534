// Writes the golden table of number texts (tests/data/number_golden.tsv) to
// standard output, every expected value worked out by the exact reference:
//     make_number_golden > tests/data/number_golden.tsv
// The generator is fixed and seeded, so the table only changes when this file does.

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

#include "number_reference.h"

namespace {

using namespace truba::number::extended_literals;

using boost::multiprecision::cpp_int;

// Values are an integer significand times 2^exponent, so these are the exponents of the last bit:
// 2^-16445 is the smallest subnormal, and a full 64-bit significand at 2^16320 ends just under
// 2^16384.
constexpr long kSubnormalExponent = -16445;
constexpr long kTopExponent = 16320;
// The extended format stores its leading bit, so a normal significand must have this bit set.
constexpr std::uint64_t kTopBit = 1ULL << 63;

// All random texts and values draw from this one sequence, so adding, removing or moving a draw
// changes the rows made after it.
std::mt19937_64 rng(20261215);  // the engine's output is fixed by the standard

// Gives 0 to n - 1; n must not be zero. The plain remainder keeps the result the same with any
// standard library, which its distributions would not.
std::uint64_t Below(std::uint64_t n)
{
    return rng() % n;
}

// Both ends are included and low must not exceed high: Between(-5, 5) takes Below(11), 0 to 10,
// and shifts it down by 5.
long Between(long low, long high)
{
    return low + static_cast<long>(Below(static_cast<std::uint64_t>(high - low + 1)));
}

// Hex bits compare exactly where a decimal text might hide a difference in the last place. The
// text is 4 + 1 + 16 characters, for example 3fff:8000000000000000 for 1.
std::string Bits(Extended value)
{
    char out[32];
    std::snprintf(
        out, sizeof out, "%04x:%016llx", value.SignAndExponent(), static_cast<unsigned long long>(value.Significand()));
    return out;
}

// Control bytes and the backslash as \xHH, so a text never breaks its line.
std::string Escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte such as 0xD0 would be negative, pass
        // the test for control bytes and be escaped. Bytes from 0x80 up are written as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

// Leading zeros and all-zero strings can come out, and are wanted as spellings too.
std::string RandomDigits(std::size_t count)
{
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + Below(10));
    return digits;
}

// The exact decimal value of n * 2^exponent as d.ddd...e<x>.
std::string ExactText(cpp_int n, long exponent)
{
    // A negative power of two is made decimal by n × 2^-k = n × 5^k × 10^-k. For n = 3 and
    // exponent -2: 3 × 25 = 75 with 10^-2, two digits raise the exponent to -1, and the text is
    // 7.5e-1.
    long decimalExponent = 0;
    if (exponent >= 0) {
        n <<= static_cast<unsigned>(exponent);
    } else {
        n *= pow(cpp_int(5), static_cast<unsigned>(-exponent));
        decimalExponent = exponent;
    }
    std::string digits = n.str();
    decimalExponent += static_cast<long>(digits.size()) - 1;
    // The exponent was counted from the first digit, so dropping trailing zeros leaves the value
    // alone. n must not be zero, or no digit would be left; the midpoints passed in are odd.
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    return text + "e" + std::to_string(decimalExponent);
}

// The top bit is forced on, so the size lies from 2^(e+63) up to 2^(e+64) for a drawn exponent e.
Extended RandomValue(long lowExponent, long highExponent)
{
    return reference::FromParts(Below(2) == 1, rng() | kTopBit, Between(lowExponent, highExponent));
}

// A shift of at least 1 clears the top bit, which makes the value subnormal; longer shifts leave
// fewer significant bits, and a shift of 63 leaves only 0 or 1.
Extended RandomSubnormal()
{
    return reference::FromParts(Below(2) == 1, rng() >> Between(1, 63), kSubnormalExponent);
}

// ------------------------------------------------------------------ reading

std::vector<std::string> readTexts;

void AddRead(std::string text)
{
    readTexts.push_back(std::move(text));
}

// A decimal text of the grammar in one of its many spellings.
std::string Spell(const std::string &digits, long pointAt, long exponent)
{
    std::string text;
    const long spaces = Below(16) == 0 ? Between(1, 3) : 0;
    text.append(static_cast<std::size_t>(spaces), ' ');
    // Two of the four draws fall to the default, so half of the texts have no sign.
    switch (Below(4)) {
    case 0:
        text += '-';
        break;
    case 1:
        text += '+';
        break;
    default:
        break;
    }
    // pointAt may run from 0 to the number of digits; beyond that substr throws. Digits 125 with
    // pointAt 1 and exponent 3 give 1.25e3, and pointAt 0 gives a text that starts with the point.
    const auto at = static_cast<std::size_t>(pointAt);
    text += digits.substr(0, at);
    // With the point after the last digit, one text in eight still shows it, as in "125.".
    if (at < digits.size() || Below(8) == 0)
        text += "." + digits.substr(at);
    // A zero exponent is mostly left out, but one time in eight it is spelled as e0.
    if (exponent != 0 || Below(8) == 0) {
        text += Below(2) == 0 ? 'e' : 'E';
        if (exponent >= 0 && Below(3) == 0)
            text += '+';
        text += std::to_string(exponent);
    }
    return text;
}

void OrdinaryTexts(int count, std::size_t maxDigits, long exponentSpan)
{
    for (int i = 0; i < count; ++i) {
        const std::string digits = RandomDigits(static_cast<std::size_t>(Between(1, static_cast<long>(maxDigits))));
        AddRead(Spell(digits, Between(0, static_cast<long>(digits.size())), Between(-exponentSpan, exponentSpan)));
    }
}

// Texts around the exact halfway point between a value and its upper
// neighbour: the point itself (ties to even), and just above and below it.
void TieTexts(std::uint64_t significand, long exponent)
{
    // Halfway between s and s + 1 units of 2^e is (2s + 1) × 2^(e-1), which can need 65 bits,
    // hence cpp_int. For s = 2, e = 0 it is 5 × 2^-1 = 2.5: the exact text goes to the even 2,
    // while the one just above goes to 3.
    const cpp_int midpoint = (cpp_int(significand) << 1) + 1;
    const std::string exact = ExactText(midpoint, exponent - 1);
    const std::size_t e = exact.find('e');
    std::string mantissa = exact.substr(0, e);
    const std::string tail = exact.substr(e);
    if (mantissa.size() == 1)
        mantissa += ".";
    AddRead(exact);
    AddRead(mantissa + "000000000001" + tail);
    std::string below = mantissa;
    --below.back();  // the exact digits end in a non-zero digit
    AddRead(below + "999999999999" + tail);
}

void RandomTies(int count, long lowExponent, long highExponent)
{
    for (int i = 0; i < count; ++i)
        TieTexts(rng() | kTopBit, Between(lowExponent, highExponent));
}

// Texts that name an extended value: its shortest-enough forms.
void ValueTexts(Extended value, int digits)
{
    // The digits come without sign or point, so both are put in here: the point after the first
    // digit, to match the rounded exponent.
    const reference::Digits rounded = reference::RoundedDigits(value, digits);
    std::string text = value < 0 ? "-" : "";
    text += rounded.digits.substr(0, 1) + "." + rounded.digits.substr(1) + "E" + std::to_string(rounded.exponent);
    AddRead(text);
}

void Syntax()
{
    // No outcome is assumed here; reference::Read decides each one. The byte order mark and the
    // Unicode minus are separate literals from the digit after them because a \x escape takes in
    // all hex digits that follow it.
    for (const char *text : {"", " ", "   ", "+", "-", "+-1", "--1", "1 ", " 1 ", "\t1", "1\t", "1,5", "1.5.", "1..5",
             "..", "1e", "1e+", "e", "E-", "1e5.5", "1e1e1", "0x10", "inf", "-inf", "nan", "INF", "NaN", "infinity",
             "1_000", "1'000", "1 000", "١", "１", "1d5", "1f", "1L", "5-", "++5", "- 5", "+ 5", "1e 5", "1e--5",
             "1.5,2", ",", "1,", "\xD0\x90", "12\xC2\xA0",
             "\xEF\xBB\xBF"
             "1",
             "1e\xE2\x88\x92"
             "5"})
        AddRead(text);
    // The size less one keeps the closing null out of the draw. The two high bytes can land alone,
    // so a row of the table need not be valid UTF-8.
    static const char kJunk[] = "0123456789.eE+- ,x\x80\xD0";
    for (int i = 0; i < 300; ++i) {
        std::string text;
        for (long n = Between(1, 8); n > 0; --n)
            text += kJunk[Below(sizeof kJunk - 1)];
        AddRead(text);
    }
}

void ReadRows()
{
    // Ordinary sizes, then long mantissas.
    OrdinaryTexts(8000, 20, 25);
    OrdinaryTexts(3000, 60, 40);
    OrdinaryTexts(30, 800, 300);
    // The long integers surround 2^64, where a 64-bit significand runs out: 2^64 + 1 is halfway
    // between 2^64 and 2^64 + 2. Likewise 2^63 + 0.5 is halfway between two neighbours.
    for (const char *text : {"57", "3.5", "0.5", "1e2", "E5", ".", "5.", ".5", "-0", "+0", "-.e3", "0e999999", "0.1",
             "0.2", "0.3", "2.125", "1.005", "99.995", "0.09999", "18446744073709551615", "18446744073709551616",
             "18446744073709551617", "9223372036854775808.5"})
        AddRead(text);

    // Ties in the everyday range, and at both ends.
    RandomTies(1500, -160, 70);
    RandomTies(30, -2000, 2000);
    RandomTies(20, kTopExponent - 40, kTopExponent);
    TieTexts(~0ULL, kTopExponent);  // halfway above the largest value: overflows
    // Below exponent -16445 a full significand no longer fits: at -16450 its five lowest bits fall
    // under the smallest subnormal, so these texts test rounding at a shortened precision.
    RandomTies(3, -16382 - 63 - 5, -16382 - 63);
    for (const std::uint64_t s : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3},
             kTopBit - 1})  // subnormal neighbours, and 0 to the smallest
        TieTexts(s, kSubnormalExponent);

    // Near the top of the range and beyond it.
    for (int i = 0; i < 1500; ++i) {
        // At least one digit is needed, as the point is put after the first. The written exponent
        // then sets the size, on both sides of the limit near 1.19e4932.
        const std::string digits = RandomDigits(static_cast<std::size_t>(Between(1, 25)));
        AddRead(Spell(digits, 1, Between(4900, 4933)));
    }
    // The third text is 2^16384, the first power of two out of range. 0.000001e4938 is 1e4932,
    // which fits though its exponent alone looks too large.
    for (const char *text : {"1.18973149535723176502e4932", "1.18973149535723176508e4932",
             "1.189731495357231765085759326628007e4932", "1.1897314953572317651e4932", "1.19e4932", "1e4933", "1e5000",
             "-1e5000", "1e99999999999999999999", "0.000001e4938", "100000e4927", "1E4932", "1.1897315E4932"})
        AddRead(text);

    // The bottom: normal, subnormal, and what rounds to zero.
    for (int i = 0; i < 1500; ++i) {
        const std::string digits = RandomDigits(static_cast<std::size_t>(Between(1, 25)));
        AddRead(Spell(digits, 1, Between(-4960, -4920)));
    }
    // Half of the smallest subnormal is about 1.82259976594123730126e-4951, so the text ending in
    // 3012 rounds to zero and the one ending in 3013 to the smallest subnormal.
    for (const char *text : {"3.36210314311209350626e-4932", "3.6451995318824746025e-4951",
             "1.8225997659412373012e-4951", "1.8225997659412373013e-4951", "1e-4951", "2e-4951", "4e-4951", "5e-4951",
             "1e-4952", "1e-5000", "-1e-5000", "1e-99999999999999999999", "100000e-4956"})
        AddRead(text);

    // Texts of extended values at 18, 20 and 21 digits, across the range.
    for (int i = 0; i < 1500; ++i) {
        // One value in ten is subnormal. At 21 digits a text leads back to its own value; at 18 it
        // may name a close neighbour instead.
        const Extended value = i % 10 == 0 ? RandomSubnormal() : RandomValue(-16382 - 63, kTopExponent);
        ValueTexts(value, 18);
        ValueTexts(value, 21);
    }
    for (int i = 0; i < 1000; ++i)
        ValueTexts(RandomValue(-100, 40), 20);

    Syntax();

    // The rows are printed only once all texts are gathered, in the order they were added.
    for (const std::string &text : readTexts) {
        const ReadResult result = reference::Read(text);
        const char *status = result.status == ReadStatus::Ok ? "ok"
            : result.status == ReadStatus::Overflow          ? "overflow"
                                                             : "syntax";
        // A text without a value gets a dash, so each row keeps four columns.
        std::cout << "r\t" << Escaped(text) << '\t' << status << '\t'
                  << (result.status == ReadStatus::Ok ? Bits(result.value) : "-") << '\n';
    }
}

// ------------------------------------------------------------------ writing

std::vector<Extended> writeValues;

// Decimal-looking values, and their two neighbours: the 18-digit form of
// 2.125 and of 1.005 ends in the digits that decide a halfway rounding.
void DecimalValues(int count, long exponentSpan)
{
    for (int i = 0; i < count; ++i) {
        // Half of the values get a final 5, which puts them at or next to a decimal halfway point:
        // 21 becomes 215, and with e-2 that is 2.15.
        std::string digits = RandomDigits(static_cast<std::size_t>(Between(1, 9)));
        if (Below(2) == 0)
            digits += '5';
        const std::string text = digits + "e" + std::to_string(Between(-exponentSpan, exponentSpan));
        const Extended value = reference::Read(text).value * (Below(4) == 0 ? -1 : 1);
        writeValues.push_back(value);
        if (Below(4) == 0) {
            writeValues.push_back(reference::Read(digits + "000000001e" + text.substr(text.find('e') + 1)).value);
        }
    }
}

void WriteRows()
{
    for (Extended v : {Extended(), -Extended(), 1.0_ext, -1.0_ext, 0.1_ext, 2.125_ext, -2.125_ext, 1.005_ext,
             0.09999_ext, 99.995_ext, 99.996_ext, 999999.96_ext, 999999.94_ext, 99999.94_ext, 2441488.73_ext,
             12345.678_ext, 123456789.4_ext, 99999999.5_ext, 4.6179_ext, 55.414_ext, 4617.87_ext, 0.04316_ext,
             0.22195_ext, 690.52_ext, 0.005_ext, 0.0049_ext, 0.5_ext})
        writeValues.push_back(v);
    // The ends of the range: the largest value with either sign, the smallest normal and the
    // smallest subnormal.
    writeValues.push_back(reference::FromParts(false, ~0ULL, kTopExponent));
    writeValues.push_back(reference::FromParts(true, ~0ULL, kTopExponent));
    writeValues.push_back(reference::FromParts(false, kTopBit, -16382 - 63));
    writeValues.push_back(reference::FromParts(false, 1, kSubnormalExponent));

    DecimalValues(6000, 12);
    DecimalValues(500, 4930);
    // Integers of 19 and 20 digits are exact; those ending in 5 are ties of the 18-digit form.
    for (int i = 0; i < 800; ++i) {
        // Dividing and multiplying by 10 clears the last digit before the 5 goes in.
        // 1234567890123456785 has 19 digits, so its 18-digit form must choose between endings 678
        // and 679.
        const std::uint64_t n = (rng() % 1'800'000'000'000'000'000ULL) / 10 * 10 + 5;
        writeValues.push_back(static_cast<Extended>(n));
        writeValues.push_back(reference::FromParts(false, n, Between(-6, 0)));
    }
    for (int i = 0; i < 3000; ++i)
        writeValues.push_back(RandomValue(-70, 70));
    for (int i = 0; i < 1500; ++i)
        writeValues.push_back(RandomValue(-16382 - 63, kTopExponent));
    for (int i = 0; i < 300; ++i)
        writeValues.push_back(RandomSubnormal());

    for (const Extended value : writeValues) {
        std::cout << "w\t" << Bits(value);
        // Each pair is precision, then decimals, in the order of the columns that main names in
        // the table's head.
        for (const auto [precision, decimals] : {std::pair{6, 4}, {6, 3}, {6, 2}, {6, 1}, {8, 0}})
            std::cout << '\t' << reference::Write(value, precision, decimals, ".");
        // These are drawn while printing, precision first, and written into the row because a
        // reader of the table could not know them otherwise.
        const int precision = static_cast<int>(Between(1, 18));
        const int decimals = static_cast<int>(Between(0, 18));
        std::cout << '\t' << precision << '\t' << decimals << '\t' << reference::Write(value, precision, decimals, ".");
        // These two pairs depend on the value itself, so the row holds only the texts they lead
        // to.
        const reference::Pair perMetre = reference::MassPerMetrePair(value);
        const reference::Pair total = reference::TotalMassPair(value);
        std::cout << '\t' << reference::Write(value, perMetre.precision, perMetre.decimals, ".") << '\t'
                  << reference::Write(value, total.precision, total.decimals, ".") << '\n';
    }
}

}  // namespace

int main()
{
    // Nothing here prints through stdio, so the streams need not be kept in step and the many rows
    // go out faster.
    std::ios::sync_with_stdio(false);
    std::cout << "# Number texts and their exact outcomes, made by tests/reference/make_number_golden.\n"
                 "# r <text> <status: ok|syntax|overflow> <value>; in the text, \\xHH is a byte\n"
                 "# w <value> <(6,4)> <(6,3)> <(6,2)> <(6,1)> <(8,0)> <P> <N> <(P,N)> <per metre> <total>\n"
                 "# Values are the extended number's bits in hex: sign and exponent, ':', significand.\n"
                 "# Written texts use the separator '.'.\n";
    // Reading rows must come first: both steps draw from the same generator, so swapping them
    // would change the random rows of both.
    ReadRows();
    WriteRows();
    return 0;
}

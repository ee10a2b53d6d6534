// libFuzzer target over the number text: CommaToPoint, ReadNumber, WriteNumber,
// FormatMassPerMetre and FormatTotalMass, compared with the exact reference of
// tests/reference rather than with the C library's own conversions. Every
// broken property prints what went wrong and aborts, so libFuzzer saves the
// input as a crash file.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/input_text.h"
#include "engine/mass_text.h"
#include "number/decimal_conversion.h"
#include "number/number_text.h"
#include "number_reference.h"

using namespace truba::number;
using namespace truba::engine;

namespace {

constexpr std::size_t kKeptAfterComma = 99;

std::string Hex(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty())
            out += ' ';
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

std::string Show(Extended value)
{
    return HexBits(value);
}

Extended Abs(Extended value)
{
    return value.Negative() ? -value : value;
}

// 10^power by repeated squaring: a few roundings, plenty for a bound.
Extended PowerOfTen(int power)
{
    Extended result = 1;
    Extended base = power < 0 ? Ratio(1, 10) : Extended(10);
    for (unsigned n = static_cast<unsigned>(power < 0 ? -power : power); n != 0; n >>= 1) {
        if ((n & 1) != 0)
            result = result * base;
        base = base * base;
    }
    return result;
}

[[noreturn]] void Fail(const char *property, std::string_view input, const std::string &detail)
{
    std::fprintf(stderr, "\nnumber_text_fuzzer: property violated: %s\n  input (%zu bytes, hex): %s\n  %s\n", property,
        input.size(), Hex(input).c_str(), detail.c_str());
    std::abort();
}

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length announced by a UTF-8 lead byte; 1 for ASCII and for bytes that lead nothing.
std::size_t AnnouncedLength(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xF0 && byte <= 0xF7)
        return 4;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xC0 && byte <= 0xDF)
        return 2;
    return 1;
}

// ---------------------------------------------------------------- CommaToPoint

void CheckCommaToPoint(std::string_view text)
{
    const std::string out = CommaToPoint(text);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        if (out != text)
            Fail("CommaToPoint changed a text without a comma", text, "output: " + Hex(out));
        return;
    }

    const std::string_view head = text.substr(0, comma);
    if (out.size() < comma + 1 || std::string_view(out).substr(0, comma) != head || out[comma] != '.')
        Fail("CommaToPoint: output is not <text before the first comma> '.' ...", text, "output: " + Hex(out));

    const std::string_view tail = text.substr(comma + 1);
    const std::string_view kept = std::string_view(out).substr(comma + 1);
    if (kept.size() > tail.size() || tail.substr(0, kept.size()) != kept)
        Fail("CommaToPoint: the part after the point is not a prefix of the text after the comma", text,
            "output: " + Hex(out));

    const auto codePoints =
        static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), [](char c) { return !IsContinuation(c); }));
    if (codePoints > kKeptAfterComma)
        Fail("CommaToPoint kept more than 99 characters after the comma", text,
            "kept " + std::to_string(codePoints) + " lead bytes; output: " + Hex(out));
    if (kept.size() == tail.size())
        return;

    if (codePoints != kKeptAfterComma)
        Fail("CommaToPoint cut the text before 99 characters", text,
            "kept " + std::to_string(codePoints) + " lead bytes; output: " + Hex(out));
    // Find the last lead byte before the cut; if its sequence is whole in the
    // input, it must also be whole in the output.
    const std::size_t cut = kept.size();
    std::size_t i = cut;
    while (i > 0 && cut - i < 3 && IsContinuation(tail[i - 1]))
        --i;
    if (i == 0 || IsContinuation(tail[i - 1]))
        return;
    const std::size_t lead = i - 1;
    const std::size_t length = AnnouncedLength(tail[lead]);
    if (length == 1 || lead + length <= cut || lead + length > tail.size())
        return;
    for (std::size_t k = lead + 1; k < lead + length; ++k)
        if (!IsContinuation(tail[k]))
            return;
    Fail("CommaToPoint cut a multi-byte character in two", text, "output: " + Hex(out));
}

// ------------------------------------------------------------------ ReadNumber

const char *StatusName(ReadStatus status)
{
    switch (status) {
    case ReadStatus::Ok:
        return "Ok";
    case ReadStatus::SyntaxError:
        return "SyntaxError";
    case ReadStatus::Overflow:
        return "Overflow";
    }
    return "?";
}

std::string Describe(const ReadResult &result)
{
    return std::string("status ") + StatusName(result.status) + ", value " + Show(result.value);
}

ReadResult CheckRead(std::string_view text)
{
    const ReadResult result = ReadNumber(text);
    if (result.status == ReadStatus::Ok && !result.value.IsFinite())
        Fail("ReadNumber: status Ok with a value that is not finite", text, Describe(result));
    if (result.status != ReadStatus::Ok && result.value != 0)
        Fail("ReadNumber: value is not 0 after a failed read", text, Describe(result));

    // The exact reference: its own grammar matcher, then the correctly
    // rounded value, ties to even, subnormals included.
    const ReadResult expected = reference::Read(text);
    if (result.status != expected.status)
        Fail("ReadNumber: status differs from the reference", text,
            Describe(result) + "; reference " + Describe(expected));
    if (result.status == ReadStatus::Ok && !(result.value == expected.value))
        Fail("ReadNumber: value differs from the correctly rounded reference", text,
            Describe(result) + "; reference " + Show(expected.value));
    return result;
}

// ------------------------------------------------------------------- writing

// Decimal exponent of the last place the writer keeps (before any carry).
int LastPlace(const reference::Digits &form, int precision, int decimals)
{
    return std::max(form.exponent + 1 - precision, -decimals);
}

std::string Context(Extended value, int precision, int decimals, const std::string &written)
{
    return "value " + Show(value) + ", precision " + std::to_string(precision) + ", decimals " +
        std::to_string(decimals) + ", written \"" + written + "\"";
}

// The written text reads back, close to the value it came from.
void CheckReadsBack(std::string_view input, Extended value, const reference::Digits &form, int precision, int decimals,
    const std::string &written)
{
    const ReadResult back = ReadNumber(written);
    if (back.status != ReadStatus::Ok) {
        // Rounding up at the top of the range may write a number just above
        // it; that is the only acceptable Overflow.
        if (back.status == ReadStatus::Overflow && reference::Read(written).status == ReadStatus::Overflow)
            return;
        Fail("written text does not read back", input,
            Context(value, precision, decimals, written) + "; read " + Describe(back));
    }

    const int place = LastPlace(form, precision, decimals);
    const Extended unit = PowerOfTen(place);
    // Half a unit of the last place, plus the 18-digit intermediate rounding,
    // plus the reader's own rounding.
    const Extended bound = Ratio(1, 2) * unit * (1 + Ratio(1, 1'000'000'000'000'000)) +
        Abs(value) * Ratio(1, 100'000'000'000'000'000) + Abs(back.value) * Ratio(1, 10'000'000'000'000'000'000u) +
        2 * Extended::DenormMin();
    const Extended error = Abs(back.value - value);
    if (!(error <= bound))
        Fail("written text is more than half a unit of its last place away from the value", input,
            Context(value, precision, decimals, written) + "; read back " + Show(back.value) + ", error " +
                Show(error) + ", allowed " + Show(bound));
}

// A separator other than '.' changes nothing but the separator itself.
void CheckSeparator(std::string_view input, Extended value, int precision, int decimals, const std::string &pointText,
    const std::string &otherText, std::string_view separator)
{
    std::string expected = pointText;
    const std::size_t point = expected.find('.');
    if (point != std::string::npos)
        expected.replace(point, 1, separator);
    if (otherText != expected)
        Fail("the separator changes more than the point", input,
            Context(value, precision, decimals, pointText) + "; with \"" + std::string(separator) + "\": \"" +
                otherText + "\"");
}

void CheckWrittenText(std::string_view input, Extended value, const reference::Digits &form, int precision,
    int decimals, const std::string &pointText)
{
    if (std::count(pointText.begin(), pointText.end(), '.') > 1)
        Fail("written text has more than one point", input, Context(value, precision, decimals, pointText));
    const std::string expected = reference::WriteForm(form, reference::SignBit(value), precision, decimals, ".");
    if (pointText != expected)
        Fail("written text is not the value rounded from its 18-digit form", input,
            Context(value, precision, decimals, pointText) + "; expected \"" + expected + "\"");
    CheckReadsBack(input, value, form, precision, decimals, pointText);
}

constexpr std::string_view kArabicSeparator = "\xD9\xAB";  // U+066B, two bytes

void CheckWrite(std::string_view input, Extended value, const reference::Digits &form, int precision, int decimals)
{
    const std::string point = WriteNumber(value, precision, decimals, ".");
    CheckWrittenText(input, value, form, precision, decimals, point);
    CheckSeparator(input, value, precision, decimals, point, WriteNumber(value, precision, decimals, ","), ",");
    CheckSeparator(input, value, precision, decimals, point, WriteNumber(value, precision, decimals, kArabicSeparator),
        kArabicSeparator);
}

using Formatter = std::string (*)(Extended, std::string_view);

// A mass format must equal WriteNumber with the pair its bracket names.
void CheckFormat(std::string_view input, const char *name, Formatter format, Extended value,
    const reference::Digits &form, int precision, int decimals)
{
    const std::string point = format(value, ".");
    const std::string direct = WriteNumber(value, precision, decimals, ".");
    if (point != direct)
        Fail(name, input,
            std::string("does not use its bracket's pair: ") + Context(value, precision, decimals, direct) +
                "; format wrote \"" + point + "\"");
    CheckWrittenText(input, value, form, precision, decimals, point);
    CheckSeparator(input, value, precision, decimals, point, format(value, ","), ",");
}

struct Extra {
    bool present = false;
    int precision = 0;
    int decimals = 0;
};

void CheckAllWrites(std::string_view input, Extended value, const Extra &extra)
{
    if (!value.IsFinite())
        return;
    const reference::Digits form = reference::RoundedDigits(value, 18);
    const SignificantDigits own = ExtendedToDecimal(value, 18);
    if (own.digits != form.digits || own.exponent != form.exponent)
        Fail("ExtendedToDecimal: the 18-digit form differs from the reference", input,
            "value " + Show(value) + ": " + own.digits + " e" + std::to_string(own.exponent) + ", reference " +
                form.digits + " e" + std::to_string(form.exponent));
    static constexpr int kPairs[][2] = {{6, 4}, {6, 3}, {6, 2}, {6, 1}, {8, 0}};
    for (const auto &pair : kPairs)
        CheckWrite(input, value, form, pair[0], pair[1]);
    if (extra.present)
        CheckWrite(input, value, form, extra.precision, extra.decimals);

    const reference::Pair perMetre = reference::MassPerMetrePair(value);
    CheckFormat(input, "FormatMassPerMetre", FormatMassPerMetre, value, form, perMetre.precision, perMetre.decimals);
    const reference::Pair total = reference::TotalMassPair(value);
    CheckFormat(input, "FormatTotalMass", FormatTotalMass, value, form, total.precision, total.decimals);
}

// The first 10 bytes as an x87 extended number. The explicit integer bit is
// set from the exponent, so unnormal encodings (which the FPU refuses) become
// ordinary numbers instead of being thrown away; infinities and NaNs are skipped.
bool BinaryValue(const std::uint8_t *data, std::size_t size, Extended &value)
{
    if (size < 10)
        return false;
    Extended::Bytes raw{};
    std::memcpy(raw.data(), data, raw.size());
    const unsigned exponent = (raw[8] | (static_cast<unsigned>(raw[9]) << 8)) & 0x7FFFu;
    if (exponent == 0x7FFFu)
        return false;
    if (exponent == 0)
        raw[7] &= 0x7F;
    else
        raw[7] |= 0x80;
    value = Extended::FromBytes(raw);
    return value.IsFinite();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    // Bytes 10 and 11 pick one more precision/decimals pair, the whole range.
    Extra extra;
    if (size >= 12) {
        extra.present = true;
        extra.precision = 1 + data[10] % 18;
        extra.decimals = data[11] % 19;
    }

    CheckCommaToPoint(input);

    const ReadResult direct = CheckRead(input);
    if (direct.status == ReadStatus::Ok)
        CheckAllWrites(input, direct.value, extra);

    // What the window does with a typed text: comma to point, then read.
    const std::string converted = CommaToPoint(input);
    if (converted != input) {
        const ReadResult read = CheckRead(converted);
        if (read.status == ReadStatus::Ok)
            CheckAllWrites(input, read.value, extra);
    }

    Extended binary = 0;
    if (BinaryValue(data, size, binary))
        CheckAllWrites(input, binary, extra);
    return 0;
}

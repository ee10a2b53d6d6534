// libFuzzer target over the Calculate command as the window runs it: four
// field texts of any bytes, any type and material index, three decimal
// symbols. Every broken property prints what went wrong and aborts, so
// libFuzzer saves the input as a crash file.
//
// Input: byte 0 the type index, byte 1 the material index (as signed bytes;
// 0x7F and 0x80 stand for INT_MAX and INT_MIN), byte 2 the options (bits 0-1
// the decimal symbol ".", ",", U+066B, "."; bit 2 clear: the texts come already
// rewritten once, so that Calculate's own comma rewrite meets its own output), then the fields A, B, wall and length
// separated by a 0xFF byte (the one byte no field holds; it is never part of UTF-8).

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/calculation.h"
#include "engine/input_text.h"
#include "engine/node_table.h"
#include "engine/pipe_mass.h"
#include "engine/pipe_shapes.h"
#include "number/number_text.h"
#include "number_reference.h"

using namespace truba::number;
using namespace truba::engine;

namespace {

constexpr std::size_t kFieldLimit = 32767;  // characters a size field takes
constexpr std::uint8_t kFieldBreak = 0xFF;
constexpr std::array<std::string_view, 4> kSeparators = {".", ",", "\xD9\xAB", "."};

const char *const kBreak = "\r\n\r\n";
const std::string kSizeSyntax = "Синтаксическая ошибка ввода!";
const std::string kWallSyntax = "Синтаксическая ошибка ввода стенки !";
const std::string kLengthSyntax = "Синтаксическая ошибка ввода длины !";
const std::string kWallOverDiameter = "Стенка не может быть больше половины диаметра !";
const std::string kWallOverHeight = "Стенка не может быть больше половины высоты!";
const std::string kNoType = "Выберите тип трубы из списка !";
const std::string kNegativeSize = "Размер не может быть отрицательным !";
const std::string kNegativeWall = "Стенка не может быть отрицательной !";
const std::string kNegativeLength = "Длина не может быть отрицательной !";
const std::string kSizeCommaHint = "Отделяйте дробную часть числа точкой, например: 10.5";
const std::string kWallCommaHint = "Отделяйте дробную часть числа точкой, например: 1.4";
const std::string kNotANumberHint = "Возможно в строке ввода НЕ число.";

std::string Hex(std::string_view text, std::size_t limit = 256)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < std::min(text.size(), limit); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!out.empty())
            out += ' ';
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    if (text.size() > limit)
        out += " ... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string Describe(const CalcOutcome &o)
{
    static constexpr const char *kFailures[] = {"None", "InputError", "Overflow", "InvalidOperation"};
    static constexpr const char *kFields[] = {"None", "Type", "A", "B", "Wall", "Length"};
    return std::string("failure ") + kFailures[static_cast<int>(o.failure)] + ", field " +
        kFields[static_cast<int>(o.field)] + ", message \"" + o.message + "\", per metre \"" + o.massPerMetre +
        "\", total " + (o.totalMass ? "\"" + *o.totalMass + "\"" : "none") + ", node " +
        (o.node != nullptr ? std::to_string(o.node - kNodes.data()) : "none");
}

[[noreturn]] void Fail(const char *property, const CalcRequest &r, const std::string &detail)
{
    std::fprintf(stderr,
        "\ncalculate_fuzzer: property violated: %s\n  type %d, material %d, separator %s\n"
        "  a: %s\n  b: %s\n  wall: %s\n  length: %s\n  %s\n",
        property, RowOfPipeType(r.type), r.materialIndex, Hex(r.decimalSeparator).c_str(), Hex(r.a).c_str(),
        Hex(r.b).c_str(), Hex(r.wall).c_str(), Hex(r.length).c_str(), detail.c_str());
    std::abort();
}

int Index(std::uint8_t byte)
{
    if (byte == 0x7F)
        return INT_MAX;
    if (byte == 0x80)
        return INT_MIN;
    return static_cast<std::int8_t>(byte);
}

// At most kFieldLimit characters, counted as bytes that do not continue a
// UTF-8 sequence.
std::string Limited(std::string field)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if ((static_cast<unsigned char>(field[i]) & 0xC0) != 0x80 && ++characters > kFieldLimit) {
            field.resize(i);
            break;
        }
    }
    return field;
}

CalcRequest Decode(const std::uint8_t *data, std::size_t size)
{
    CalcRequest request;
    if (size < 3)
        return request;
    request.type = PipeTypeOfRow(Index(data[0]));
    request.materialIndex = Index(data[1]);
    request.decimalSeparator = kSeparators[data[2] & 3];
    const bool rewrite = (data[2] & 4) == 0;

    std::array<std::string, 4> fields;
    std::size_t current = 0;
    for (std::size_t i = 3; i < size && current < fields.size(); ++i) {
        if (data[i] == kFieldBreak)
            ++current;
        else
            fields[current] += static_cast<char>(data[i]);
    }
    // The field's length limit applies as the user types.
    for (std::string &field : fields) {
        field = Limited(std::move(field));
        if (rewrite)
            field = CommaToPoint(field);
    }
    request.a = fields[0];
    request.b = fields[1];
    request.wall = fields[2];
    request.length = fields[3];
    return request;
}

// ------------------------------------------------------------ the model

// The command worked out again, step by step, from the exact reader and the
// engine's two functions.
struct Model {
    CalcOutcome outcome;
    Extended mass = 0, total = 0;  // on success
};

CalcOutcome InputError(InputField field, std::string message)
{
    CalcOutcome o;
    o.failure = CalcFailure::InputError;
    o.field = field;
    o.message = std::move(message);
    return o;
}

CalcOutcome GeneralError(CalcFailure failure)
{
    CalcOutcome o;
    o.failure = failure;
    o.message = failure == CalcFailure::Overflow ? kOverflowMessage : kInvalidOperationMessage;
    return o;
}

std::string SyntaxMessage(const std::string &text, const std::string &field, const std::string &commaHint)
{
    return text + kBreak + (field.find(',') != std::string::npos ? commaHint : kNotANumberHint);
}

const Node *ScanNodes(Extended a, Extended b, Extended s)
{
    for (const Node &node : kNodes)
        if (a == node.a && b == node.b && s == node.s)
            return &node;
    return nullptr;
}

// A field read for the model; `done` when its outcome ends the run.
struct Field {
    bool done = false;
    CalcOutcome outcome;
    Extended value = 0;
};

Field ReadField(
    const std::string &text, InputField field, const std::string &message, const std::string &negativeMessage)
{
    Field f;
    const ReadResult read = reference::Read(text);
    f.value = read.value;
    if (read.status == ReadStatus::Overflow) {
        f.done = true;
        f.outcome = GeneralError(CalcFailure::Overflow);
    } else if (read.status == ReadStatus::SyntaxError) {
        f.done = true;
        f.outcome = InputError(field, message);
    } else if (read.value.Negative() && read.value != 0) {
        f.done = true;
        f.outcome = InputError(field, negativeMessage);
    }
    return f;
}

Model Expected(const CalcRequest &r)
{
    Model model;
    // The shape's parts say what to read and check; the messages and the mass
    // below are the model's own.
    const PipeShape *shape = ShapeOf(r.type);
    if (shape == nullptr)
        return {InputError(InputField::Type, kNoType)};
    const Field a = ReadField(r.a, InputField::A, SyntaxMessage(kSizeSyntax, r.a, kSizeCommaHint), kNegativeSize);
    if (a.done)
        return {a.outcome};
    Extended b = 0;
    if (shape->sideB == SideB::Typed) {
        const Field readB =
            ReadField(r.b, InputField::B, SyntaxMessage(kSizeSyntax, r.b, kSizeCommaHint), kNegativeSize);
        if (readB.done)
            return {readB.outcome};
        b = readB.value;
    } else if (shape->sideB == SideB::SameAsA) {
        b = a.value;
    }
    const Field s =
        ReadField(r.wall, InputField::Wall, SyntaxMessage(kWallSyntax, r.wall, kWallCommaHint), kNegativeWall);
    if (s.done)
        return {s.outcome};
    const bool limitIsA = shape->wallLimit == WallLimit::HalfOfA;
    if (s.value >= Ratio(1, 2) * (limitIsA ? a.value : b))
        return {InputError(InputField::Wall, limitIsA ? kWallOverDiameter : kWallOverHeight)};
    Extended length = 0;
    if (!r.length.empty()) {
        const Field l = ReadField(r.length, InputField::Length, kLengthSyntax, kNegativeLength);
        if (l.done)
            return {l.outcome};
        length = l.value;
    }

    // A round pipe has its formula; a profile pipe, longer side first, the
    // node of those sizes (by a scan of the table) or its own formula. Which
    // node is the model's own finding, whatever the shape's row says.
    if (r.type == PipeType::Round) {
        model.mass = RoundPipeMass(r.materialIndex, a.value, s.value);
    } else {
        const Extended longer = std::max(a.value, b), shorter = std::min(a.value, b);
        model.mass = ProfilePipeMass(r.materialIndex, longer, shorter, s.value);
        model.outcome.node = ScanNodes(longer, shorter, s.value);
    }
    model.total = model.mass * length;
    if (!model.mass.IsFinite() || model.total.IsInfinite())
        return {GeneralError(CalcFailure::Overflow)};
    if (model.total.IsNaN())
        return {GeneralError(CalcFailure::InvalidOperation)};

    const reference::Pair perMetre = reference::MassPerMetrePair(model.mass);
    model.outcome.massPerMetre =
        reference::Write(model.mass, perMetre.precision, perMetre.decimals, r.decimalSeparator);
    if (length != 0) {
        const reference::Pair total = reference::TotalMassPair(model.total);
        model.outcome.totalMass = reference::Write(model.total, total.precision, total.decimals, r.decimalSeparator);
    }
    return model;
}

// ------------------------------------------------------------ properties

bool Same(const CalcOutcome &x, const CalcOutcome &y)
{
    return x.failure == y.failure && x.field == y.field && x.message == y.message && x.massPerMetre == y.massPerMetre &&
        x.totalMass == y.totalMass && x.node == y.node;
}

bool IsCommandMessage(const std::string &message)
{
    const std::string messages[] = {
        kSizeSyntax + kBreak + kSizeCommaHint,
        kSizeSyntax + kBreak + kNotANumberHint,
        kWallSyntax + kBreak + kWallCommaHint,
        kWallSyntax + kBreak + kNotANumberHint,
        kWallOverDiameter,
        kWallOverHeight,
        kLengthSyntax,
        kNoType,
        kNegativeSize,
        kNegativeWall,
        kNegativeLength,
    };
    return std::find(std::begin(messages), std::end(messages), message) != std::end(messages);
}

// A result text: no INF or NAN, and with the decimal symbol turned into a
// point it reads back to a finite number. Only a value at the very top of the
// range may round up to a text just above it.
void CheckResultText(const CalcRequest &r, const std::string &text, Extended value, const char *what)
{
    std::string upper = text;
    std::transform(
        upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper.find("INF") != std::string::npos || upper.find("NAN") != std::string::npos)
        Fail("a result holds INF or NAN", r, std::string(what) + " \"" + text + "\"");

    std::string pointed = text;
    const std::size_t symbol = pointed.find(r.decimalSeparator);
    if (symbol != std::string::npos)
        pointed.replace(symbol, r.decimalSeparator.size(), ".");
    const ReadResult back = reference::Read(pointed);
    const Extended magnitude = value.Negative() ? -value : value;
    const bool topOfRange = magnitude >= Extended::Max() * Ratio(99'999, 100'000);
    if (back.status == ReadStatus::Ok && back.value.IsFinite())
        return;
    if (back.status == ReadStatus::Overflow && topOfRange)
        return;
    Fail("a result does not read back to a finite number", r, std::string(what) + " \"" + text + "\"");
}

void Check(const CalcRequest &r)
{
    const CalcOutcome outcome = Calculate(r);
    if (!Same(outcome, Calculate(r)))
        Fail("the same request gave another outcome the second time", r, Describe(outcome));

    switch (outcome.failure) {
    case CalcFailure::None:
        if (outcome.field != InputField::None || !outcome.message.empty())
            Fail("a success carries an error", r, Describe(outcome));
        break;
    case CalcFailure::InputError:
        if (outcome.field == InputField::None || !IsCommandMessage(outcome.message))
            Fail("an input error without its field or with a message of its own", r, Describe(outcome));
        if (!outcome.massPerMetre.empty() || outcome.totalMass)
            Fail("an input error with a result", r, Describe(outcome));
        break;
    case CalcFailure::Overflow:
    case CalcFailure::InvalidOperation:
        if (outcome.field != InputField::None || !outcome.massPerMetre.empty() || outcome.totalMass ||
            outcome.message != (outcome.failure == CalcFailure::Overflow ? kOverflowMessage : kInvalidOperationMessage))
            Fail("a general error that is not just its message", r, Describe(outcome));
        break;
    }

    // Calculate reads the texts after its comma rewrite, and hands them back.
    CalcRequest rewritten = r;
    for (std::string *text : {&rewritten.a, &rewritten.b, &rewritten.wall, &rewritten.length})
        *text = CommaToPoint(*text);
    if (outcome.fields.a != rewritten.a || outcome.fields.b != rewritten.b || outcome.fields.wall != rewritten.wall ||
        outcome.fields.length != rewritten.length)
        Fail("the field texts handed back are not the rewritten ones", r, Describe(outcome));
    const Model model = Expected(rewritten);
    if (!Same(outcome, model.outcome))
        Fail("the outcome differs from the model's", r,
            "got " + Describe(outcome) + "\n  expected " + Describe(model.outcome));
    if (outcome.failure == CalcFailure::None) {
        CheckResultText(r, outcome.massPerMetre, model.mass, "mass per metre");
        if (outcome.totalMass)
            CheckResultText(r, *outcome.totalMass, model.total, "total mass");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size >= 3)
        Check(Decode(data, size));
    return 0;
}

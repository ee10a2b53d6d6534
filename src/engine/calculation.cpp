#include "engine/calculation.h"

#include <optional>

#include "engine/constants.h"
#include "engine/input_text.h"
#include "engine/mass_text.h"
#include "engine/pipe_shapes.h"
#include "number/number_text.h"

namespace truba::engine {

namespace {

using number::ReadNumber;
using number::ReadResult;
using number::ReadStatus;

constexpr const char *kSizeSyntax = "Синтаксическая ошибка ввода!";
constexpr const char *kWallSyntax = "Синтаксическая ошибка ввода стенки !";
constexpr const char *kLengthSyntax = "Синтаксическая ошибка ввода длины !";
constexpr const char *kNoType = "Выберите тип трубы из списка !";
constexpr const char *kNegativeSize = "Размер не может быть отрицательным !";
constexpr const char *kNegativeWall = "Стенка не может быть отрицательной !";
constexpr const char *kNegativeLength = "Длина не может быть отрицательной !";
constexpr const char *kSizeCommaHint = "Отделяйте дробную часть числа точкой, например: 10.5";
constexpr const char *kWallCommaHint = "Отделяйте дробную часть числа точкой, например: 1.4";
constexpr const char *kNotANumberHint = "Возможно в строке ввода НЕ число.";

// How one typed field is read: the message of a text that is no number (with
// the hint that a comma survived, or that it is no number at all, when the
// field gives hints) and of a negative number.
struct FieldRule {
    InputField field;
    const char *syntax;
    const char *commaHint;  // nullptr: the syntax message goes alone
    const char *negative;
};

constexpr FieldRule kSizeARule = {InputField::A, kSizeSyntax, kSizeCommaHint, kNegativeSize};
constexpr FieldRule kSideBRule = {InputField::B, kSizeSyntax, kSizeCommaHint, kNegativeSize};
constexpr FieldRule kWallRule = {InputField::Wall, kWallSyntax, kWallCommaHint, kNegativeWall};
constexpr FieldRule kLengthRule = {InputField::Length, kLengthSyntax, nullptr, kNegativeLength};

// The outcome so far ends the command: its results stay empty, its field
// texts are kept.
void Fail(CalcOutcome &outcome, CalcFailure failure)
{
    outcome.failure = failure;
    outcome.message = failure == CalcFailure::Overflow ? kOverflowMessage : kInvalidOperationMessage;
}

void FailInput(CalcOutcome &outcome, InputField field, std::string message)
{
    outcome.failure = CalcFailure::InputError;
    outcome.field = field;
    outcome.message = std::move(message);
}

// A comma can survive the rewrite only when two or more were typed.
std::string SyntaxMessage(const FieldRule &rule, const std::string &text)
{
    if (rule.commaHint == nullptr)
        return rule.syntax;
    const char *hint = text.find(',') != std::string::npos ? rule.commaHint : kNotANumberHint;
    return std::string(rule.syntax).append(kMessageBreak).append(hint);
}

// Reads and checks one field; on failure the outcome says why and nothing is
// returned. A negative number gives a negative mass, never a true one; "-0"
// is zero and passes.
std::optional<Extended> ReadField(const FieldRule &rule, CalcOutcome &outcome)
{
    const std::string &text = outcome.fields.Of(rule.field);
    const ReadResult read = ReadNumber(text);
    if (read.status == ReadStatus::Overflow)
        Fail(outcome, CalcFailure::Overflow);
    else if (read.status != ReadStatus::Ok)
        FailInput(outcome, rule.field, SyntaxMessage(rule, text));
    else if (read.value < 0)
        FailInput(outcome, rule.field, rule.negative);
    else
        return read.value;
    return std::nullopt;
}

// Side B as the shape has it: its own field, the first size again, or none.
std::optional<Extended> ReadSideB(const PipeShape &shape, Extended a, CalcOutcome &outcome)
{
    switch (shape.sideB) {
    case SideB::Typed:
        return ReadField(kSideBRule, outcome);
    case SideB::SameAsA:
        return a;
    case SideB::None:
        break;
    }
    return Extended(0);
}

// An empty length is no length: the total mass is left out.
std::optional<Extended> ReadLength(CalcOutcome &outcome)
{
    if (outcome.fields.length.empty())
        return Extended(0);
    return ReadField(kLengthRule, outcome);
}

// The wall must be less than half the size the shape names.
bool WallTooThick(const PipeShape &shape, Extended a, Extended b, Extended wall)
{
    switch (shape.wallLimit) {
    case WallLimit::HalfOfA:
        return wall >= kHalf * a;
    case WallLimit::HalfOfB:
        return wall >= kHalf * b;
    }
    return false;
}

// The four texts as Calculate reads them, and hands them back.
FieldTexts Rewritten(std::string_view a, std::string_view b, std::string_view wall, std::string_view length)
{
    return {CommaToPoint(a), CommaToPoint(b), CommaToPoint(wall), CommaToPoint(length)};
}

}  // namespace

// Text typed into the type list can leave it with no type: a mass computed
// for no type would be a plain zero that looks like a result.
CalcOutcome Calculate(const CalcRequest &request)
{
    const PipeShape *shape = ShapeOf(request.type);
    if (shape == nullptr) {
        CalcOutcome outcome;
        outcome.fields = Rewritten(request.a, request.b, request.wall, request.length);
        FailInput(outcome, InputField::Type, kNoType);
        return outcome;
    }
    return Calculate(
        *shape, {request.materialIndex, request.a, request.b, request.wall, request.length, request.decimalSeparator});
}

CalcOutcome Calculate(const PipeShape &shape, const CalcInput &input)
{
    CalcOutcome outcome;
    outcome.fields = Rewritten(input.a, input.b, input.wall, input.length);

    const std::optional<Extended> a = ReadField(kSizeARule, outcome);
    if (!a)
        return outcome;
    const std::optional<Extended> b = ReadSideB(shape, *a, outcome);
    if (!b)
        return outcome;
    const std::optional<Extended> wall = ReadField(kWallRule, outcome);
    if (!wall)
        return outcome;
    if (WallTooThick(shape, *a, *b, *wall)) {
        FailInput(outcome, InputField::Wall, shape.wallTooThick);
        return outcome;
    }
    const std::optional<Extended> length = ReadLength(outcome);
    if (!length)
        return outcome;

    const ShapeMass mass = shape.massPerMetre(input.materialIndex, *a, *b, *wall);
    const Extended m = mass.perMetre;
    const Extended total = m * *length;

    // With finite inputs a non-finite mass can only come from an overflow on the
    // way; a NaN total from a finite mass cannot happen, but is reported as such.
    if (!m.IsFinite() || total.IsInfinite()) {
        Fail(outcome, CalcFailure::Overflow);
        return outcome;
    }
    if (total.IsNaN()) {
        Fail(outcome, CalcFailure::InvalidOperation);
        return outcome;
    }

    outcome.massPerMetreValue = m;
    outcome.totalMassValue = total;
    outcome.node = mass.node;
    outcome.withLength = *length != 0;
    if (!input.texts)
        return outcome;
    outcome.massPerMetre = FormatMassPerMetre(m, input.decimalSeparator);
    if (outcome.withLength)
        outcome.totalMass = FormatTotalMass(total, input.decimalSeparator);
    return outcome;
}

}  // namespace truba::engine

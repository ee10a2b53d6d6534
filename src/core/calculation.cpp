#include "core/calculation.h"

#include <optional>

#include "core/constants.h"
#include "core/mass_text.h"
#include "core/pipe_mass.h"
#include "number/number_text.h"

namespace {

constexpr const char *kBreak = "\r\n\r\n";
constexpr const char *kSizeSyntax = "Синтаксическая ошибка ввода!";
constexpr const char *kWallSyntax = "Синтаксическая ошибка ввода стенки !";
constexpr const char *kLengthSyntax = "Синтаксическая ошибка ввода длины !";
constexpr const char *kWallOverDiameter = "Стенка не может быть больше половины диаметра !";
constexpr const char *kWallOverHeight = "Стенка не может быть больше половины высоты!";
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
    return std::string(rule.syntax) + kBreak + hint;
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

// Side B: typed for a rectangular pipe, the side itself for a square one,
// none for a round one.
std::optional<Extended> ReadSideB(PipeType type, Extended a, CalcOutcome &outcome)
{
    if (type == PipeType::Rectangular)
        return ReadField(kSideBRule, outcome);
    return type == PipeType::Square ? a : Extended(0);
}

// An empty length is no length: the total mass is left out.
std::optional<Extended> ReadLength(CalcOutcome &outcome)
{
    if (outcome.fields.length.empty())
        return Extended(0);
    return ReadField(kLengthRule, outcome);
}

// The wall must be less than half the diameter of a round pipe, half side B
// of the others; the message names the first check it fails.
const char *WallTooThick(PipeType type, Extended a, Extended b, Extended wall)
{
    if (type == PipeType::Round && wall >= kHalf * a)
        return kWallOverDiameter;
    if ((type == PipeType::Rectangular || type == PipeType::Square) && wall >= kHalf * b)
        return kWallOverHeight;
    return nullptr;
}

Extended MassPerMetre(PipeType type, int material, Extended a, Extended b, Extended wall)
{
    switch (type) {
    case PipeType::Round:
        return RoundPipeMass(material, a, wall);
    case PipeType::Rectangular:
        return a >= b ? ProfilePipeMass(material, a, b, wall) : ProfilePipeMass(material, b, a, wall);
    case PipeType::Square:
        return ProfilePipeMass(material, a, a, wall);
    case PipeType::None:
        break;
    }
    return 0;
}

}  // namespace

// Text typed into the type list can leave it with no type: a mass computed
// for no type would be a plain zero that looks like a result.
CalcOutcome Calculate(const CalcRequest &request)
{
    CalcOutcome outcome;
    outcome.fields = {
        CommaToPoint(request.a), CommaToPoint(request.b), CommaToPoint(request.wall), CommaToPoint(request.length)};
    const PipeType type = request.type;
    if (type == PipeType::None) {
        FailInput(outcome, InputField::Type, kNoType);
        return outcome;
    }

    const std::optional<Extended> a = ReadField(kSizeARule, outcome);
    if (!a)
        return outcome;
    const std::optional<Extended> b = ReadSideB(type, *a, outcome);
    if (!b)
        return outcome;
    const std::optional<Extended> wall = ReadField(kWallRule, outcome);
    if (!wall)
        return outcome;
    if (const char *message = WallTooThick(type, *a, *b, *wall)) {
        FailInput(outcome, InputField::Wall, message);
        return outcome;
    }
    const std::optional<Extended> length = ReadLength(outcome);
    if (!length)
        return outcome;

    const Extended m = MassPerMetre(type, request.materialIndex, *a, *b, *wall);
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

    outcome.massPerMetre = FormatMassPerMetre(m, request.decimalSeparator);
    if (*length != 0)
        outcome.totalMass = FormatTotalMass(total, request.decimalSeparator);
    return outcome;
}

#include "core/calculation.h"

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

CalcOutcome InputError(InputField field, std::string message)
{
    CalcOutcome outcome;
    outcome.failure = CalcFailure::InputError;
    outcome.field = field;
    outcome.message = std::move(message);
    return outcome;
}

CalcOutcome GeneralError(CalcFailure failure)
{
    CalcOutcome outcome;
    outcome.failure = failure;
    outcome.message = failure == CalcFailure::Overflow ? kOverflowMessage : kInvalidOperationMessage;
    return outcome;
}

// A comma can survive normalisation only when two or more were typed.
std::string SyntaxMessage(const char *text, const std::string &field, const char *commaHint)
{
    const char *hint = field.find(',') != std::string::npos ? commaHint : kNotANumberHint;
    return std::string(text) + kBreak + hint;
}

}  // namespace

// Text typed into the type list can leave it with no type: a mass computed
// for no type would be a plain zero that looks like a result.
CalcOutcome Calculate(const CalcRequest &request)
{
    const PipeType type = request.type;
    if (type == PipeType::None)
        return InputError(InputField::Type, kNoType);

    // A negative size, wall or length gives a negative mass, never a true one;
    // "-0" is zero and passes.
    const ReadResult a = ReadNumber(request.a);
    if (a.status == ReadStatus::Overflow)
        return GeneralError(CalcFailure::Overflow);
    if (a.status != ReadStatus::Ok)
        return InputError(InputField::A, SyntaxMessage(kSizeSyntax, request.a, kSizeCommaHint));
    if (a.value < 0)
        return InputError(InputField::A, kNegativeSize);

    Extended b = 0;
    if (type == PipeType::Rectangular) {
        const ReadResult readB = ReadNumber(request.b);
        if (readB.status == ReadStatus::Overflow)
            return GeneralError(CalcFailure::Overflow);
        if (readB.status != ReadStatus::Ok)
            return InputError(InputField::B, SyntaxMessage(kSizeSyntax, request.b, kSizeCommaHint));
        if (readB.value < 0)
            return InputError(InputField::B, kNegativeSize);
        b = readB.value;
    } else if (type == PipeType::Square) {
        b = a.value;
    }

    const ReadResult wall = ReadNumber(request.wall);
    if (wall.status == ReadStatus::Overflow)
        return GeneralError(CalcFailure::Overflow);
    if (wall.status != ReadStatus::Ok)
        return InputError(InputField::Wall, SyntaxMessage(kWallSyntax, request.wall, kWallCommaHint));
    if (wall.value < 0)
        return InputError(InputField::Wall, kNegativeWall);
    const Extended s = wall.value;

    if (type == PipeType::Round && s >= kHalf * a.value)
        return InputError(InputField::Wall, kWallOverDiameter);
    if ((type == PipeType::Rectangular || type == PipeType::Square) && s >= kHalf * b)
        return InputError(InputField::Wall, kWallOverHeight);

    Extended length = 0;
    if (!request.length.empty()) {
        const ReadResult l = ReadNumber(request.length);
        if (l.status == ReadStatus::Overflow)
            return GeneralError(CalcFailure::Overflow);
        if (l.status != ReadStatus::Ok)
            return InputError(InputField::Length, kLengthSyntax);
        if (l.value < 0)
            return InputError(InputField::Length, kNegativeLength);
        length = l.value;
    }

    Extended m = 0;
    switch (type) {
    case PipeType::Round:
        m = RoundPipeMass(request.materialIndex, a.value, s);
        break;
    case PipeType::Rectangular:
        m = a.value >= b ? ProfilePipeMass(request.materialIndex, a.value, b, s)
                         : ProfilePipeMass(request.materialIndex, b, a.value, s);
        break;
    case PipeType::Square:
        m = ProfilePipeMass(request.materialIndex, a.value, a.value, s);
        break;
    case PipeType::None:
        break;
    }
    const Extended total = m * length;

    // With finite inputs a non-finite mass can only come from an overflow on the
    // way; a NaN total from a finite mass cannot happen, but is reported as such.
    if (!m.IsFinite() || total.IsInfinite())
        return GeneralError(CalcFailure::Overflow);
    if (total.IsNaN())
        return GeneralError(CalcFailure::InvalidOperation);

    CalcOutcome outcome;
    outcome.massPerMetre = FormatMassPerMetre(m, request.decimalSeparator);
    if (length != 0)
        outcome.totalMass = FormatTotalMass(total, request.decimalSeparator);
    return outcome;
}

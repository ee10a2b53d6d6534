/*
 * Turns a LineResult into the text of its columns. AppendResultText looks up the column's row,
 * whose form selects the formatting and whose member pointers select the field to read. ResultText
 * wraps it for callers that want a string of their own, among them the pricing code, which parses
 * that text back into a quantity. A change in rounding here therefore changes costs too.
 */
#include "orders/order_columns.h"

#include "engine/mass_text.h"
#include "number/number_text.h"
#include "orders/order_mass.h"

namespace truba::orders {

namespace {

constexpr int kMetresDigits = 15;
constexpr int kMetresDecimals = 3;
constexpr int kCountDigits = 18;

std::string ValueText(ResultForm form, Extended value, std::string_view separator)
{
    switch (form) {
    case ResultForm::PerMetreMass:
        return OrderMassText(engine::FormatMassPerMetre(value, separator), value, separator);
    case ResultForm::Mass:
        return OrderMassText(value, separator);
    case ResultForm::Metres:
        return number::WriteNumber(value, kMetresDigits, kMetresDecimals, separator);
    case ResultForm::WholeCount:
        return number::WriteNumber(value, kCountDigits, 0, separator);
    // Money, Rule and Failure are dealt with before ValueText is called. With no default, a
    // compiler that checks enum switches can point out a form not listed.
    case ResultForm::None:
    case ResultForm::Money:
    case ResultForm::Rule:
    case ResultForm::Failure:
        break;
    }
    return std::string();
}

}  // namespace

void AppendResultText(std::string &out, Column column, const LineResult &result, std::string_view decimalSeparator)
{
    const ColumnRow &row = RowOf(column);
    // Has to come before the Ok check below, which returns for the very lines that have a failure
    // to write.
    if (row.form == ResultForm::Failure) {
        if (result.failure)
            out += FailureText(*result.failure);
        return;
    }
    // A failed line keeps no result, so has none to write.
    if (!result.Ok() || !result.massPerMetre)
        return;
    if (row.form == ResultForm::Rule) {
        out += RuleOf(result.node, decimalSeparator);
        return;
    }
    // A Money row must have its money pointer set, since it is followed without a null check,
    // unlike value below.
    if (row.form == ResultForm::Money) {
        if (const std::optional<Kopecks> &money = result.*row.money)
            out += KopecksText(*money, decimalSeparator);
        return;
    }
    if (row.value == nullptr)
        return;
    // An absent value appends nothing, which readers of the text take as no result.
    if (const std::optional<Extended> &value = result.*row.value)
        out += ValueText(row.form, *value, decimalSeparator);
}

std::string ResultText(Column column, const LineResult &result, std::string_view decimalSeparator)
{
    std::string text;
    AppendResultText(text, column, result, decimalSeparator);
    return text;
}

std::string FailureText(const LineFailure &failure)
{
    // A failure tied to no column is its detail alone, without the "name: " prefix.
    if (!failure.column)
        return failure.detail;
    std::string text(ColumnName(*failure.column));
    return text.append(": ").append(failure.detail);
}

std::string MessageOf(const LineResult &result)
{
    return result.failure ? FailureText(*result.failure) : std::string();
}

}  // namespace truba::orders

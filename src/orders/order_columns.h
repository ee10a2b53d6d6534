#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "orders/column.h"
#include "orders/command_texts.h"
#include "orders/order_line.h"

namespace truba::orders {

// How a result column writes its value.
enum class ResultForm {
    None,          // an input column
    PerMetreMass,  // kg per metre, as the window shows it
    Mass,          // kg, as the window shows a total mass
    Metres,        // 3 decimals
    WholeCount,    // a whole number
    Money,         // roubles and kopecks
    Rule,          // the standard size the mass computation used, or the formula
    Failure,       // the failed line's message
};

// Whether a form writes a number alone: digits, one decimal separator.
constexpr bool IsNumber(ResultForm form)
{
    switch (form) {
    case ResultForm::PerMetreMass:
    case ResultForm::Mass:
    case ResultForm::Metres:
    case ResultForm::WholeCount:
    case ResultForm::Money:
        return true;
    case ResultForm::None:
    case ResultForm::Rule:
    case ResultForm::Failure:
        break;
    }
    return false;
}

// When the terminal table shows a column: it shows only the columns an order
// uses, decided from its header, before any line.
enum class Shown { Always, WithLength, WithPieces, WithLengthOrMass, WithMass, WithLengthAndMass, WithPrices };

// A column of the terminal table. The table has fewer columns than the file:
// A's holds the three sizes, the line's mass holds a reverse line's given
// mass, the rule holds a failed line's message.
struct TerminalColumn {
    CommandText heading;
    std::optional<CommandText> unit;
    std::size_t leastWidth;  // for the usual figures, so that rows stay aligned
    bool number;             // numbers stand right
    std::size_t gapBefore;
    Shown shown;
};

struct ColumnRow {
    Column column;
    std::string_view key;                        // the page's name of the column
    std::array<std::string_view, 6> names;       // the first (Russian) is written; "" ends the list
    std::string OrderLine::*cell;                // an input column's cell
    std::optional<Extended> LineResult::*value;  // a result column's value, where it has one
    ResultForm form;
    std::optional<TerminalColumn> terminal;
    // Written only in an order with prices, so an order without them keeps
    // the columns (and bytes) it always had.
    bool priced = false;
    std::optional<Kopecks> LineResult::*money = nullptr;  // a money column's value
};

// Input columns are found by any of their names (the window's captions first,
// then English), case, spaces and Latin-Cyrillic look-alikes aside; results
// are written under their first name. The file holds them in this order:
// the input columns as read, then the results.
inline constexpr ColumnRow kColumns[] = {
    {Column::Type, "type", {"Тип трубы", "Pipe type", "Type"}, &OrderLine::type, nullptr, ResultForm::None,
        TerminalColumn{CommandText::TypeHeading, std::nullopt, 0, false, 1, Shown::Always}},
    {Column::Material, "material", {"Материал", "Material"}, &OrderLine::material, nullptr, ResultForm::None,
        TerminalColumn{CommandText::MaterialHeading, std::nullopt, 0, false, 2, Shown::Always}},
    {Column::A, "a", {"Размер A, мм", "Диаметр, мм", "Размер стороны, мм", "Size A, mm", "Diameter, mm", "Side, mm"},
        &OrderLine::a, nullptr, ResultForm::None,
        TerminalColumn{CommandText::SizeHeading, CommandText::MillimetreUnit, 9, true, 1, Shown::Always}},
    {Column::B, "b", {"Размер B, мм", "Size B, mm"}, &OrderLine::b, nullptr, ResultForm::None, std::nullopt},
    {Column::Wall, "wall", {"Стенка, мм", "Wall, mm"}, &OrderLine::wall, nullptr, ResultForm::None, std::nullopt},
    {Column::Length, "length", {"Длина, м", "Length, m"}, &OrderLine::length, nullptr, ResultForm::None,
        TerminalColumn{CommandText::LengthHeading, CommandText::MetreUnit, 5, true, 1, Shown::WithLength}},
    {Column::Pieces, "pieces", {"Штук", "Pieces"}, &OrderLine::pieces, nullptr, ResultForm::None,
        TerminalColumn{CommandText::PiecesHeading, std::nullopt, 4, true, 1, Shown::WithPieces}},
    {Column::Mass, "mass", {"Масса, кг", "Mass, kg"}, &OrderLine::mass, nullptr, ResultForm::None, std::nullopt},
    {Column::PricePerTonne, "pricePerTonne", {"Цена за т, руб", "Price per tonne", "Price per t"},
        &OrderLine::pricePerTonne, nullptr, ResultForm::None, std::nullopt, true},
    {Column::PricePerMetre, "pricePerMetre", {"Цена за м, руб", "Price per metre", "Price per m"},
        &OrderLine::pricePerMetre, nullptr, ResultForm::None, std::nullopt, true},
    {Column::PricePerPiece, "pricePerPiece", {"Цена за шт., руб", "Price per piece", "Price per pc"},
        &OrderLine::pricePerPiece, nullptr, ResultForm::None, std::nullopt, true},
    {Column::Vat, "vat", {"НДС, %", "VAT, %"}, &OrderLine::vat, nullptr, ResultForm::None, std::nullopt, true},
    {Column::MassPerMetre, "massPerMetre", {"Масса 1 метра, кг", "Mass of 1 metre, kg"}, nullptr,
        &LineResult::massPerMetre, ResultForm::PerMetreMass,
        TerminalColumn{CommandText::PerMetreHeading, std::nullopt, 5, true, 1, Shown::Always}},
    {Column::PieceMass, "pieceMass", {"Масса 1 шт., кг", "Mass of 1 piece, kg"}, nullptr, &LineResult::pieceMass,
        ResultForm::Mass, TerminalColumn{CommandText::PieceHeading, std::nullopt, 5, true, 1, Shown::WithLength}},
    {Column::LineMass, "lineMass", {"Масса строки, кг", "Mass of the line, kg"}, nullptr, &LineResult::lineMass,
        ResultForm::Mass,
        TerminalColumn{CommandText::MassHeading, CommandText::KilogramUnit, 6, true, 1, Shown::WithLengthOrMass}},
    {Column::Metres, "metres", {"Метров", "Metres"}, nullptr, &LineResult::metres, ResultForm::Metres,
        TerminalColumn{CommandText::MetresHeading, CommandText::MetreUnit, 7, true, 1, Shown::WithMass}},
    {Column::WholePieces, "wholePieces", {"Целых штук", "Whole pieces"}, nullptr, &LineResult::wholePieces,
        ResultForm::WholeCount,
        TerminalColumn{CommandText::WholePiecesHeading, CommandText::PieceUnit, 5, true, 1, Shown::WithLengthAndMass}},
    {Column::RemainderMetres, "remainderMetres", {"Остаток, м", "Remainder, m"}, nullptr, &LineResult::remainderMetres,
        ResultForm::Metres,
        TerminalColumn{CommandText::RemainderHeading, CommandText::MetreUnit, 5, true, 1, Shown::WithLengthAndMass}},
    {Column::RemainderMass, "remainderMass", {"Остаток, кг", "Remainder, kg"}, nullptr, &LineResult::remainderMass,
        ResultForm::Mass,
        TerminalColumn{CommandText::RemainderHeading, CommandText::KilogramUnit, 5, true, 1, Shown::WithLengthAndMass}},
    {Column::Cost, "cost", {"Стоимость, руб", "Cost, RUB"}, nullptr, nullptr, ResultForm::Money,
        TerminalColumn{CommandText::CostHeading, CommandText::RoubleUnit, 10, true, 1, Shown::WithPrices}, true,
        &LineResult::cost},
    {Column::CostVat, "costVat", {"в т.ч. НДС, руб", "VAT included, RUB"}, nullptr, nullptr, ResultForm::Money,
        TerminalColumn{CommandText::VatHeading, CommandText::RoubleUnit, 9, true, 1, Shown::WithPrices}, true,
        &LineResult::costVat},
    {Column::Rule, "rule", {"Правило", "Rule"}, nullptr, nullptr, ResultForm::Rule,
        TerminalColumn{CommandText::RuleHeading, std::nullopt, 0, false, 2, Shown::Always}},
    {Column::Error, "error", {"Ошибка", "Error"}, nullptr, nullptr, ResultForm::Failure, std::nullopt},
};
static_assert(std::size(kColumns) == kColumnCount, "kColumns needs one row for each Column");

constexpr bool ColumnsInEnumOrder()
{
    for (std::size_t row = 0; row < std::size(kColumns); ++row)
        if (static_cast<std::size_t>(kColumns[row].column) != row)
            return false;
    return true;
}
static_assert(ColumnsInEnumOrder(), "kColumns: row n is Column n");

// Input rows have a cell and no form; result rows a form and no cell.
constexpr bool ColumnsHaveTheirParts()
{
    for (const ColumnRow &row : kColumns) {
        const bool input = IsInput(row.column);
        if (input != (row.cell != nullptr) || input != (row.form == ResultForm::None))
            return false;
        const bool valued = row.form != ResultForm::None && row.form != ResultForm::Rule &&
            row.form != ResultForm::Failure && row.form != ResultForm::Money;
        if (valued != (row.value != nullptr) || (row.form == ResultForm::Money) != (row.money != nullptr))
            return false;
        if (row.key.empty() || row.names[0].empty())
            return false;
    }
    return true;
}
static_assert(ColumnsHaveTheirParts(), "kColumns: an input row names its cell, a result row its value and form");

constexpr const ColumnRow &RowOf(Column column)
{
    return kColumns[static_cast<std::size_t>(column)];
}

constexpr std::string_view ColumnName(Column column)
{
    return RowOf(column).names[0];
}

// A result column's text for a line, with the caller's decimal separator;
// empty when the line has no such result.
void AppendResultText(std::string &out, Column column, const LineResult &result, std::string_view decimalSeparator);
std::string ResultText(Column column, const LineResult &result, std::string_view decimalSeparator);

// A failure as one line: "<column>: <what is wrong>", or what is wrong with
// the line as a whole.
std::string FailureText(const LineFailure &failure);

// The message of a line: its failure's text, or empty.
std::string MessageOf(const LineResult &result);

}  // namespace truba::orders

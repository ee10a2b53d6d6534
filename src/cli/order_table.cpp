/*
 * Chooses the columns of an order's table, turns each computed line into cells and writes the
 * totals below. A header or a line given by options is first reduced to four flags, and these pick
 * rows from orders::kColumns. The OrderTable constructor fixes that choice and has the heading
 * written at once, so the flags must be final by then. Line then builds its cells from the same
 * column list, which keeps them under their headings. Totals comes last, as it draws the closing
 * rule.
 */
#include "cli/order_table.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/materials.h"
#include "orders/command_texts.h"
#include "orders/order_columns.h"
#include "orders/order_file.h"
#include "ui/type_layouts.h"

namespace truba::cli {

namespace {

using orders::Column;
using orders::CommandText;
using orders::Shown;

// The table's own first column: the line's number in the file.
constexpr orders::TerminalColumn kNumberColumn{CommandText::LineHeading, std::nullopt, 3, true, 0, Shown::Always};

// Decides a column from the flags. With a length but no mass, WithLengthOrMass is shown and
// WithLengthAndMass is hidden.
bool IsShown(Shown shown, OrderColumns columns)
{
    switch (shown) {
    case Shown::Always:
        return true;
    case Shown::WithLength:
        return columns.length;
    case Shown::WithPieces:
        return columns.pieces;
    case Shown::WithLengthOrMass:
        return columns.length || columns.mass;
    case Shown::WithMass:
        return columns.mass;
    case Shown::WithLengthAndMass:
        return columns.length && columns.mass;
    case Shown::WithPrices:
        return columns.prices;
    }
    // A value without a case above is shown rather than dropped.
    return true;
}

// The type and material columns are as wide as the lists' longest names, so
// that a usual order's rows align whatever names its lines use.
std::size_t LeastWidth(const orders::TerminalColumn &column, std::optional<Column> of)
{
    // The widths are measured from the lists because rows are written one at a time, before later
    // names are known. The number column passes no Column and keeps its own least width.
    std::size_t width = column.leastWidth;
    if (of == Column::Type)
        for (const ui::TypeLayout &layout : ui::kTypeLayouts)
            width = std::max(width, TerminalWidth(layout.listRow));
    if (of == Column::Material)
        for (const engine::Material &material : engine::kMaterials)
            width = std::max(width, TerminalWidth(material.name));
    return width;
}

// The sizes as they were typed, one after the other: 60×40×3.
std::string Sizes(const orders::OrderLine &line)
{
    std::string sizes;
    for (const std::string *size : {&line.a, &line.b, &line.wall}) {
        // An empty size leaves no stray sign: 60, nothing and 3 give 60×3.
        if (size->empty())
            continue;
        if (!sizes.empty())
            sizes += "\u00D7";
        sizes += *size;
    }
    return sizes;
}

std::string CellText(
    Column column, const orders::OrderLine &line, const orders::LineResult &result, std::string_view decimalSeparator)
{
    // Input cells are shown as typed, whether or not the line could be computed. The A column
    // stands for all three sizes.
    if (orders::IsInput(column))
        return column == Column::A ? Sizes(line) : line.Of(column);
    // The line's share of the totals: what a forward line weighs, the mass a
    // reverse line was given.
    if (column == Column::LineMass && result.direction == orders::Direction::Reverse)
        return line.mass;
    // A failed line has its message in the Rule column, in place of a rule.
    if (column == Column::Rule && !result.Ok())
        return orders::MessageOf(result);
    return orders::ResultText(column, result, decimalSeparator);
}

// Keeps the order of kColumns. A row without a terminal entry has no place in the table and is
// passed over before its condition is read.
std::vector<Column> ShownColumns(OrderColumns columns)
{
    std::vector<Column> shown;
    for (const orders::ColumnRow &row : orders::kColumns)
        if (row.terminal && IsShown(row.terminal->shown, columns))
            shown.push_back(row.column);
    return shown;
}

// A missing unit becomes an empty text, which Table takes as no unit.
TableColumn TableColumnOf(const orders::TerminalColumn &column, std::optional<Column> of, orders::Language language)
{
    return {std::string(orders::TextOf(column.heading, language)),
        column.unit ? std::string(orders::TextOf(*column.unit, language)) : std::string(), LeastWidth(column, of),
        column.number ? Align::Right : Align::Left, column.gapBefore};
}

std::vector<TableColumn> TableColumns(const std::vector<Column> &shown, orders::Language language)
{
    // The number column goes first, so the table has one column more than shown; Line adds its
    // number cell first to match.
    std::vector<TableColumn> columns{TableColumnOf(kNumberColumn, std::nullopt, language)};
    // The terminal entry can be dereferenced because ShownColumns lets through only rows that have
    // one.
    for (Column column : shown)
        columns.push_back(TableColumnOf(*orders::RowOf(column).terminal, column, language));
    return columns;
}

}  // namespace

// Flags are only ever switched on, so the header's order and repeated names don't matter. A cell
// that names no column changes nothing: an empty optional equals no Column, and it is tested
// before RowOf needs its value.
OrderColumns ColumnsOfHeader(const std::vector<std::string> &header)
{
    OrderColumns columns;
    for (const std::string &cell : header) {
        const std::optional<orders::Column> column = orders::ColumnOfName(cell);
        columns.length = columns.length || column == orders::Column::Length;
        columns.pieces = columns.pieces || column == orders::Column::Pieces;
        columns.mass = columns.mass || column == orders::Column::Mass;
        columns.prices = columns.prices || (column && orders::RowOf(*column).priced);
    }
    return columns;
}

OrderColumns ColumnsOfOptions(const orders::OrderLine &line)
{
    bool prices = false;
    // Only input columns are looked at, and IsInput is tested before row.cell is used. One filled
    // price cell is enough to show the price columns.
    for (const orders::ColumnRow &row : orders::kColumns)
        prices = prices || (row.priced && IsInput(row.column) && !(line.*row.cell).empty());
    return {!line.length.empty(), !line.pieces.empty(), !line.mass.empty(), prices};
}

// Works on its own copy. A type or material that isn't recognised keeps the text it came with, so
// the table still shows what was typed.
orders::OrderLine NamedLine(orders::OrderLine line)
{
    if (const ui::TypeLayout *layout = ui::LayoutOf(orders::ReadPipeType(line.type)))
        line.type = layout->listRow;
    if (const int material = orders::ReadMaterial(line.material); material >= 0)
        line.material = std::string(engine::kMaterials[static_cast<std::size_t>(material)].name);
    return line;
}

// Members are initialised in their declared order, so shown_ has to stay declared before table_,
// whose columns are built from it. The sink is held by reference and must outlive the table.
OrderTable::OrderTable(
    orders::ByteSink &out, OrderColumns columns, orders::Language language, std::string decimalSeparator)
    : out_(out)
    , language_(language)
    , decimalSeparator_(std::move(decimalSeparator))
    , prices_(columns.prices)
    , shown_(ShownColumns(columns))
    , table_(out, TableColumns(shown_, language))
{
}

// Expects the result computed from this same line, since input cells come from one and found
// values from the other.
void OrderTable::Line(long long number, const orders::OrderLine &line, const orders::LineResult &result)
{
    std::vector<std::string> cells;
    cells.reserve(shown_.size() + 1);
    cells.push_back(std::to_string(number));
    for (Column column : shown_)
        cells.push_back(CellText(column, line, result, decimalSeparator_));
    table_.Row(cells);
}

void OrderTable::Totals(const orders::Totals &totals)
{
    table_.Rule();
    const auto text = [this](CommandText which) { return std::string(orders::TextOf(which, language_)); };
    // Written straight to the sink, as this sentence isn't bound to column widths.
    out_.Write(text(CommandText::TotalsStart) + totals.KgText(decimalSeparator_) + text(CommandText::TotalsKg) +
        totals.TonnesText(decimalSeparator_) + text(CommandText::TotalsTonnes) + std::to_string(totals.computed) +
        text(CommandText::TotalsFailed) + std::to_string(totals.failed));
    // The cost continues the same line, so the line break is written only after it.
    if (prices_)
        out_.Write(text(CommandText::TotalsCost) + totals.CostText(decimalSeparator_) + text(CommandText::TotalsVat) +
            totals.CostVatText(decimalSeparator_) + text(CommandText::TotalsRoubles));
    out_.Write("\n");
}

}  // namespace truba::cli

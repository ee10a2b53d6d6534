#include "cli/order_table.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/materials.h"
#include "orders/command_texts.h"
#include "orders/order_file.h"
#include "ui/type_layouts.h"

namespace truba::cli {

namespace {

using orders::CommandText;

enum class Cell {
    Number,
    Type,
    Material,
    Size,
    Length,
    Pieces,
    PerMetre,
    Piece,
    Mass,
    Metres,
    WholePieces,
    RemainderMetres,
    RemainderMass,
    RuleOrError,
    Count,
};

// When the order uses a column.
enum class Shown { Always, WithLength, WithPieces, WithLengthOrMass, WithMass, WithLengthAndMass };

struct CellColumn {
    Cell cell;
    CommandText heading;
    std::optional<CommandText> unit;
    std::size_t leastWidth;  // for the usual figures, so that rows stay aligned
    Align align;
    std::size_t gapBefore;
    Shown shown;
};

// Numbers stand right, one space apart: a usual order's line fits 100
// columns (a rectangular pipe by its GOST size in carbon steel, the widest).
constexpr CellColumn kCellColumns[] = {
    {Cell::Number, CommandText::LineHeading, std::nullopt, 3, Align::Right, 0, Shown::Always},
    {Cell::Type, CommandText::TypeHeading, std::nullopt, 0, Align::Left, 1, Shown::Always},
    {Cell::Material, CommandText::MaterialHeading, std::nullopt, 0, Align::Left, 2, Shown::Always},
    {Cell::Size, CommandText::SizeHeading, CommandText::MillimetreUnit, 9, Align::Right, 1, Shown::Always},
    {Cell::Length, CommandText::LengthHeading, CommandText::MetreUnit, 5, Align::Right, 1, Shown::WithLength},
    {Cell::Pieces, CommandText::PiecesHeading, std::nullopt, 4, Align::Right, 1, Shown::WithPieces},
    {Cell::PerMetre, CommandText::PerMetreHeading, std::nullopt, 5, Align::Right, 1, Shown::Always},
    {Cell::Piece, CommandText::PieceHeading, std::nullopt, 5, Align::Right, 1, Shown::WithLength},
    {Cell::Mass, CommandText::MassHeading, CommandText::KilogramUnit, 6, Align::Right, 1, Shown::WithLengthOrMass},
    {Cell::Metres, CommandText::MetresHeading, CommandText::MetreUnit, 7, Align::Right, 1, Shown::WithMass},
    {Cell::WholePieces, CommandText::WholePiecesHeading, CommandText::PieceUnit, 5, Align::Right, 1,
        Shown::WithLengthAndMass},
    {Cell::RemainderMetres, CommandText::RemainderHeading, CommandText::MetreUnit, 5, Align::Right, 1,
        Shown::WithLengthAndMass},
    {Cell::RemainderMass, CommandText::RemainderHeading, CommandText::KilogramUnit, 5, Align::Right, 1,
        Shown::WithLengthAndMass},
    {Cell::RuleOrError, CommandText::RuleHeading, std::nullopt, 0, Align::Left, 2, Shown::Always},
};
static_assert(
    std::size(kCellColumns) == static_cast<std::size_t>(Cell::Count), "kCellColumns needs one row for each Cell");

constexpr bool CellColumnsInOrder()
{
    for (std::size_t row = 0; row < std::size(kCellColumns); ++row)
        if (static_cast<std::size_t>(kCellColumns[row].cell) != row)
            return false;
    return true;
}
static_assert(CellColumnsInOrder(), "kCellColumns: row n is Cell n");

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
    }
    return true;
}

// The type and material columns are as wide as the lists' longest names, so
// that a usual order's rows align whatever names its lines use.
std::size_t LeastWidth(const CellColumn &column)
{
    std::size_t width = column.leastWidth;
    if (column.cell == Cell::Type)
        for (const ui::TypeLayout &layout : ui::kTypeLayouts)
            width = std::max(width, TerminalWidth(layout.listRow));
    if (column.cell == Cell::Material)
        for (const engine::Material &material : engine::kMaterials)
            width = std::max(width, TerminalWidth(material.name));
    return width;
}

// The sizes as they were typed, one after the other: 60×40×3.
std::string Sizes(const orders::OrderLine &line)
{
    std::string sizes;
    for (const std::string *size : {&line.a, &line.b, &line.wall}) {
        if (size->empty())
            continue;
        if (!sizes.empty())
            sizes += "\u00D7";
        sizes += *size;
    }
    return sizes;
}

std::string CellText(Cell cell, long long number, const orders::OrderLine &line, const orders::LineResult &result)
{
    const bool reverse = result.direction == orders::Direction::Reverse;
    switch (cell) {
    case Cell::Number:
        return std::to_string(number);
    case Cell::Type:
        return line.type;
    case Cell::Material:
        return line.material;
    case Cell::Size:
        return Sizes(line);
    case Cell::Length:
        return line.length;
    case Cell::Pieces:
        return line.pieces;
    case Cell::PerMetre:
        return result.massPerMetre;
    case Cell::Piece:
        return result.pieceMass;
    case Cell::Mass:
        // The line's share of the totals: what a forward line weighs, the
        // mass a reverse line was given.
        return reverse ? line.mass : result.lineMass;
    case Cell::Metres:
        return result.metres;
    case Cell::WholePieces:
        return result.wholePieces;
    case Cell::RemainderMetres:
        return result.remainderMetres;
    case Cell::RemainderMass:
        return result.remainderMass;
    case Cell::RuleOrError:
    case Cell::Count:
        break;
    }
    return result.ok ? result.rule : result.message;
}

std::vector<std::size_t> ShownRows(OrderColumns columns)
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < std::size(kCellColumns); ++row)
        if (IsShown(kCellColumns[row].shown, columns))
            rows.push_back(row);
    return rows;
}

std::vector<TableColumn> TableColumns(const std::vector<std::size_t> &rows, orders::Language language)
{
    std::vector<TableColumn> columns;
    for (std::size_t row : rows) {
        const CellColumn &column = kCellColumns[row];
        columns.push_back({std::string(orders::TextOf(column.heading, language)),
            column.unit ? std::string(orders::TextOf(*column.unit, language)) : std::string(), LeastWidth(column),
            column.align, column.gapBefore});
    }
    return columns;
}

}  // namespace

OrderColumns ColumnsOfHeader(const std::vector<std::string> &header)
{
    OrderColumns columns;
    for (const std::string &cell : header) {
        const std::optional<orders::Column> column = orders::ColumnOfName(cell);
        columns.length = columns.length || column == orders::Column::Length;
        columns.pieces = columns.pieces || column == orders::Column::Pieces;
        columns.mass = columns.mass || column == orders::Column::Mass;
    }
    return columns;
}

OrderColumns ColumnsOfOptions(const orders::OrderLine &line)
{
    return {!line.length.empty(), !line.pieces.empty(), !line.mass.empty()};
}

orders::OrderLine NamedLine(orders::OrderLine line)
{
    if (const ui::TypeLayout *layout = ui::LayoutOf(orders::ReadPipeType(line.type)))
        line.type = layout->listRow;
    if (const int material = orders::ReadMaterial(line.material); material >= 0)
        line.material = std::string(engine::kMaterials[static_cast<std::size_t>(material)].name);
    return line;
}

OrderTable::OrderTable(orders::ByteSink &out, OrderColumns columns, orders::Language language)
    : out_(out)
    , language_(language)
    , shown_(ShownRows(columns))
    , table_(out, TableColumns(shown_, language))
{
}

void OrderTable::Line(long long number, const orders::OrderLine &line, const orders::LineResult &result)
{
    std::vector<std::string> cells;
    cells.reserve(shown_.size());
    for (std::size_t row : shown_)
        cells.push_back(CellText(kCellColumns[row].cell, number, line, result));
    table_.Row(cells);
}

void OrderTable::Totals(const orders::Totals &totals, std::string_view decimalSeparator)
{
    table_.Rule();
    const auto text = [this](CommandText which) { return std::string(orders::TextOf(which, language_)); };
    out_.Write(text(CommandText::TotalsStart) + totals.KgText(decimalSeparator) + text(CommandText::TotalsKg) +
        totals.TonnesText(decimalSeparator) + text(CommandText::TotalsTonnes) + std::to_string(totals.computed) +
        text(CommandText::TotalsFailed) + std::to_string(totals.failed) + "\n");
}

}  // namespace truba::cli

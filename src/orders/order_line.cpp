#include "orders/order_line.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/calculation.h"
#include "engine/input_text.h"
#include "engine/materials.h"
#include "engine/node_table.h"
#include "engine/pipe_shapes.h"
#include "number/number_text.h"
#include "orders/line_cost.h"
#include "orders/look_alike.h"
#include "orders/order_columns.h"
#include "orders/order_mass.h"
#include "orders/trim.h"
#include "ui/type_layouts.h"

namespace truba::orders {

namespace {

using engine::CalcFailure;
using engine::InputField;
using engine::PipeType;

constexpr std::uint64_t kMostPieces = 1'000'000'000;
constexpr std::uint64_t kMostWholePieces = 1'000'000'000'000'000'000;
constexpr std::size_t kLongestFoldedName = 64;  // bytes: more than any type or material takes

// A cell that is a whole number from 1, as digits with spaces around; 0 when not.
std::uint64_t WholeNumberFromOne(std::string_view cell, std::uint64_t most)
{
    cell = Trim(cell, " ");
    if (cell.empty() || cell.size() > 10)
        return 0;
    std::uint64_t value = 0;
    for (char c : cell) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value >= 1 && value <= most ? value : 0;
}

std::optional<Column> ColumnOf(InputField field)
{
    switch (field) {
    case InputField::Type:
        return Column::Type;
    case InputField::Material:
        return Column::Material;
    case InputField::A:
        return Column::A;
    case InputField::B:
        return Column::B;
    case InputField::Wall:
        return Column::Wall;
    case InputField::Length:
        return Column::Length;
    case InputField::None:
        break;
    }
    return std::nullopt;
}

// Calculate's messages break into a hint with an empty line; a cell and a
// terminal line take it on the same line.
std::string OneLine(std::string_view message)
{
    std::string out;
    out.reserve(message.size());
    // Up to each line end, then one space for the break or the line end.
    for (std::size_t end = message.find_first_of("\r\n"); end != std::string_view::npos;
         end = message.find_first_of("\r\n")) {
        out.append(message.substr(0, end)) += ' ';
        message.remove_prefix(end +
            (message.substr(end, engine::kMessageBreak.size()) == engine::kMessageBreak ? engine::kMessageBreak.size()
                                                                                        : 1));
    }
    out.append(message);
    return out;
}

void Fail(LineResult &result, std::optional<Column> column, std::string_view message)
{
    result.Fail(column, OneLine(message));
}

bool WithinOrderLimit(Extended kg)
{
    return kg < Extended(kOrderKgLimit);
}

std::string TypeChoices()
{
    std::string choices;
    for (const ui::TypeLayout &layout : ui::kTypeLayouts)
        choices += std::string(layout.listRow) + ", ";
    return choices + "1-" + std::to_string(engine::kPipeTypeCount);
}

// A size of a standard table without needless zeros: 60, 3.5. Every size of
// the tables is a whole number of half millimetres.
void AppendShortNumber(std::string &text, Extended value, std::string_view separator)
{
    const int halves = engine::HalfMillimetres(value);
    std::array<char, 12> digits;
    text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), halves / 2).ptr);
    if (halves % 2 != 0)
        text.append(separator).append("5");
}

// A list's rows as typed and folded, made once.
struct NameRows {
    std::vector<std::string_view> names;
    std::vector<std::string> folded;
};

template <typename Names> NameRows RowsOf(const Names &names)
{
    NameRows rows;
    for (const auto &name : names) {
        rows.names.emplace_back(name);
        rows.folded.push_back(FoldedName(name));
    }
    return rows;
}

// The row whose folded name the cell folds to; -1 when none. A cell typed as
// its row is written needs no folding (no two rows fold alike, so the row it
// is spelt as is the one it folds to); any other is folded into a buffer that
// holds the longest row, and one folding to more is none of them. Nothing is
// allocated, as this runs twice on every line of an order.
int RowOfName(std::string_view cell, const NameRows &rows)
{
    for (std::size_t row = 0; row < rows.names.size(); ++row)
        if (cell == rows.names[row])
            return static_cast<int>(row);
    std::array<char, kLongestFoldedName> buffer;
    const std::optional<std::string_view> folded = FoldedNameIn(cell, buffer);
    if (!folded)
        return -1;
    for (std::size_t row = 0; row < rows.folded.size(); ++row)
        if (*folded == rows.folded[row])
            return static_cast<int>(row);
    return -1;
}

}  // namespace

std::string &OrderLine::Of(Column column)
{
    return this->*RowOf(column).cell;
}

const std::string &OrderLine::Of(Column column) const
{
    return this->*RowOf(column).cell;
}

void LineResult::Fail(std::optional<Column> column, std::string detail)
{
    const Direction kept = direction;
    *this = LineResult();
    direction = kept;
    failure = LineFailure{column, std::move(detail)};
}

std::string_view StandardName(const engine::Node &node)
{
    return engine::StandardOf(node) == engine::NodeStandard::Square ? kRuleSquareNode : kRuleRectangularNode;
}

std::string RuleOf(const engine::Node *node, std::string_view separator)
{
    if (node == nullptr)
        return std::string(kRuleFormula);
    const std::string_view standard = StandardName(*node);
    std::string rule;
    rule.reserve(standard.size() + 16 + 3 * separator.size());
    rule.append(standard).append(" ");
    AppendShortNumber(rule, node->a, separator);
    rule.append("x");
    AppendShortNumber(rule, node->b, separator);
    rule.append("x");
    AppendShortNumber(rule, node->s, separator);
    return rule;
}

PipeType ReadPipeType(std::string_view cell)
{
    static const NameRows kRows = [] {
        std::vector<std::string_view> rows;
        for (const ui::TypeLayout &layout : ui::kTypeLayouts)
            rows.push_back(layout.listRow);
        return RowsOf(rows);
    }();
    const int row = RowOfName(cell, kRows);
    if (row >= 0)
        return ui::kTypeLayouts[static_cast<std::size_t>(row)].type;
    const std::uint64_t number = WholeNumberFromOne(cell, engine::kPipeTypeCount);
    return number == 0 ? PipeType::None : engine::PipeTypeOfRow(static_cast<int>(number) - 1);
}

int ReadMaterial(std::string_view cell)
{
    static const NameRows kRows = [] {
        std::vector<std::string_view> names;
        for (const engine::Material &material : engine::kMaterials)
            names.push_back(material.name);
        return RowsOf(names);
    }();
    const int row = RowOfName(cell, kRows);
    if (row >= 0)
        return row;
    const std::uint64_t number = WholeNumberFromOne(cell, engine::kMaterialCount);
    return number == 0 ? -1 : static_cast<int>(number) - 1;
}

namespace {

// ComputeLine into the caller's result, so that every way out of it leaves
// the one result in place rather than a copy.
void Compute(LineResult &result, const LineView &line, MassUnit massUnit)
{
    const std::string_view massCell = line.Of(Column::Mass);
    const std::string_view piecesCell = line.Of(Column::Pieces);
    result.direction = massCell.empty() ? Direction::Forward : Direction::Reverse;

    const PipeType type = ReadPipeType(line.Of(Column::Type));
    if (type == PipeType::None)
        return Fail(result, Column::Type, std::string(kUnknownType) + TypeChoices());
    const int material = ReadMaterial(line.Of(Column::Material));
    if (material < 0)
        return Fail(result, Column::Material, std::string(kUnknownMaterial) + std::to_string(engine::kMaterialCount));

    engine::CalcInput input{
        material, line.Of(Column::A), line.Of(Column::B), line.Of(Column::Wall), line.Of(Column::Length)};
    input.texts = false;
    const engine::CalcOutcome outcome = engine::Calculate(*engine::ShapeOf(type), input);
    if (outcome.failure == CalcFailure::InputError)
        return Fail(result, ColumnOf(outcome.field), outcome.message);
    if (outcome.failure != CalcFailure::None)
        return Fail(result, Column::Length, outcome.message);

    std::uint64_t pieces = 1;
    if (!piecesCell.empty()) {
        pieces = WholeNumberFromOne(piecesCell, kMostPieces);
        if (pieces == 0)
            return Fail(result, Column::Pieces, kBadPieces);
    }

    const Extended perMetre = outcome.massPerMetreValue;
    const bool hasPiece = outcome.withLength;
    if (!WithinOrderLimit(perMetre))
        return Fail(result, Column::A, kMassOverOrderLimit);
    if (hasPiece && !WithinOrderLimit(outcome.totalMassValue))
        return Fail(result, Column::Length, kMassOverOrderLimit);
    result.massPerMetre = perMetre;
    result.node = outcome.node;

    if (result.direction == Direction::Forward) {
        if (hasPiece) {
            const Extended lineMass = outcome.totalMassValue * Extended(pieces);
            if (!lineMass.IsFinite())
                return Fail(result, Column::Pieces, engine::kOverflowMessage);
            if (!WithinOrderLimit(lineMass))
                return Fail(result, Column::Pieces, kMassOverOrderLimit);
            result.pieceMass = outcome.totalMassValue;
            result.lineMass = lineMass;
            result.totalKg = lineMass;
        }
        return PriceLine(result, line, pieces, massUnit);
    }

    // Reverse: the mass read as Calculate reads a length.
    const number::ReadResult read = number::ReadNumber(engine::CommaToPoint(massCell));
    if (read.status == number::ReadStatus::Overflow)
        return Fail(result, Column::Mass, engine::kOverflowMessage);
    if (read.status != number::ReadStatus::Ok)
        return Fail(result, Column::Mass, kMassSyntax);
    if (read.value < 0)
        return Fail(result, Column::Mass, kNegativeMass);
    const Extended mass = massUnit == MassUnit::Tonnes ? read.value * Extended(1000) : read.value;
    if (!mass.IsFinite())
        return Fail(result, Column::Mass, engine::kOverflowMessage);
    if (!(perMetre > 0))
        return Fail(result, Column::Mass, kZeroMassPerMetre);
    const Extended metres = mass / perMetre;
    if (!metres.IsFinite())
        return Fail(result, Column::Mass, engine::kOverflowMessage);
    result.metres = metres;
    result.totalKg = mass;

    if (hasPiece && outcome.totalMassValue > 0) {
        // Whole pieces: as many as the mass holds, checked by multiplying back
        // so that the pieces never weigh more than the mass, nor one more less.
        const Extended piece = outcome.totalMassValue;
        const Extended inPieces = mass / piece;
        // From 10^18 pieces on, the count has no exact 18-digit text and a
        // piece more or less is lost in the product: beyond the arithmetic.
        if (!(inPieces < Extended(kMostWholePieces)))
            return Fail(result, Column::Mass, engine::kOverflowMessage);
        Extended whole = number::Truncated(inPieces);
        if (whole * piece > mass)
            whole -= 1;
        else if ((whole + 1) * piece <= mass)
            whole += 1;
        const Extended remainderKg = mass - whole * piece;
        result.pieceMass = piece;
        result.wholePieces = whole;
        result.remainderMass = remainderKg;
        result.remainderMetres = remainderKg / perMetre;
    }
    // Checked last: a mass too large for whole pieces keeps the overflow
    // message it always had.
    if (!WithinOrderLimit(mass))
        return Fail(result, Column::Mass, kMassOverOrderLimit);
    PriceLine(result, line, pieces, massUnit);
}

}  // namespace

LineResult ComputeLine(const LineView &line, MassUnit massUnit)
{
    LineResult result;
    Compute(result, line, massUnit);
    return result;
}

LineResult ComputeLine(const OrderLine &line, MassUnit massUnit)
{
    return ComputeLine(ViewOf(line), massUnit);
}

LineView ViewOf(const OrderLine &line)
{
    LineView view;
    for (const ColumnRow &row : kColumns)
        if (IsInput(row.column))
            view.cells[static_cast<std::size_t>(row.column)] = line.*row.cell;
    return view;
}

void Totals::Add(LineResult &result)
{
    // The sums made once: checked, then kept.
    const Extended sum = result.Ok() ? kg + result.totalKg : kg;
    const Kopecks costSum = cost + result.cost.value_or(0);
    if (result.Ok() && !WithinOrderLimit(sum))
        Fail(result, result.direction == Direction::Forward ? Column::Pieces : Column::Mass, kMassOverOrderLimit);
    // Each addend is below the limit, so the sum cannot overflow.
    if (result.Ok() && !(costSum < kMoneyLimit))
        Fail(result, result.priceColumn, kCostOverOrderLimit);
    if (!result.Ok()) {
        ++failed;
        return;
    }
    ++computed;
    kg = sum;
    cost = costSum;
    costVat += result.costVat.value_or(0);
}

std::string Totals::KgText(std::string_view decimalSeparator) const
{
    return OrderMassText(kg, decimalSeparator);
}

std::string Totals::TonnesText(std::string_view decimalSeparator) const
{
    return OrderTonnesText(kg, decimalSeparator);
}

std::string Totals::CostText(std::string_view decimalSeparator) const
{
    return KopecksText(cost, decimalSeparator);
}

std::string Totals::CostVatText(std::string_view decimalSeparator) const
{
    return KopecksText(costVat, decimalSeparator);
}

}  // namespace truba::orders

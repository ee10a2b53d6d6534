#include "orders/order_line.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/calculation.h"
#include "engine/input_text.h"
#include "engine/mass_text.h"
#include "engine/materials.h"
#include "engine/node_table.h"
#include "engine/pipe_mass.h"
#include "engine/pipe_shapes.h"
#include "number/number_text.h"
#include "orders/look_alike.h"
#include "ui/type_layouts.h"

namespace truba::orders {

namespace {

using engine::CalcFailure;
using engine::InputField;
using engine::PipeType;

constexpr std::string_view kBreak = "\r\n\r\n";
constexpr std::uint64_t kMostPieces = 1'000'000'000;
constexpr std::uint64_t kMostWholePieces = 1'000'000'000'000'000'000;

// A cell that is a whole number from 1, as digits with spaces around; 0 when not.
std::uint64_t WholeNumberFromOne(std::string_view cell, std::uint64_t most)
{
    while (!cell.empty() && cell.front() == ' ')
        cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ')
        cell.remove_suffix(1);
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

Column ColumnOf(InputField field)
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
    return Column::Count;
}

// Calculate's messages break into a hint with an empty line; a cell and a
// terminal line take it on the same line.
std::string OneLine(std::string_view message)
{
    std::string out;
    for (std::size_t i = 0; i < message.size();) {
        if (message.substr(i, kBreak.size()) == kBreak) {
            out += ' ';
            i += kBreak.size();
        } else {
            out += message[i] == '\r' || message[i] == '\n' ? ' ' : message[i];
            ++i;
        }
    }
    return out;
}

LineResult Failed(LineResult result, Column column, std::string_view message)
{
    result.ok = false;
    result.failedColumn = column;
    result.message = std::string(ColumnName(column)) + ": " + OneLine(message);
    return result;
}

std::string TypeChoices()
{
    std::string choices;
    for (const ui::TypeLayout &layout : ui::kTypeLayouts)
        choices += std::string(layout.listRow) + ", ";
    return choices + "1-" + std::to_string(engine::kPipeTypeCount);
}

Extended ReadValue(const std::string &rewritten)
{
    return number::ReadNumber(rewritten).value;
}

// A size of a standard table without needless zeros: 60, 3.5.
std::string ShortNumber(Extended value, std::string_view separator)
{
    std::string text = number::WriteNumber(value, 15, 3, ".");
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    const std::size_t point = text.find('.');
    return point == std::string::npos ? text : text.replace(point, 1, separator);
}

// Which rule gave the mass of one metre: a standard size of the tables (with
// the size: "ГОСТ 8645-68 60x40x3"), or the formula. The sizes are the ones
// Calculate read.
std::string RuleOf(PipeType type, const engine::FieldTexts &fields, std::string_view separator)
{
    const engine::PipeShape *shape = engine::ShapeOf(type);
    if (shape->sideB == engine::SideB::None)
        return std::string(kRuleFormula);
    const Extended a = ReadValue(fields.a);
    const Extended b = shape->sideB == engine::SideB::SameAsA ? a : ReadValue(fields.b);
    const engine::Node *node = engine::FindNode(a >= b ? a : b, a >= b ? b : a, ReadValue(fields.wall));
    if (node == nullptr)
        return std::string(kRuleFormula);
    const bool square = node - engine::kNodes.data() >= engine::kRectangularNodeCount;
    const std::string_view standard = square ? kRuleSquareNode : kRuleRectangularNode;
    return std::string(standard) + " " + ShortNumber(node->a, separator) + "x" + ShortNumber(node->b, separator) + "x" +
        ShortNumber(node->s, separator);
}

std::string Metres(Extended metres, std::string_view separator)
{
    return number::WriteNumber(metres, 15, 3, separator);
}

}  // namespace

std::string &OrderLine::Of(Column column)
{
    return const_cast<std::string &>(static_cast<const OrderLine &>(*this).Of(column));
}

const std::string &OrderLine::Of(Column column) const
{
    static const std::string kNone;
    switch (column) {
    case Column::Type:
        return type;
    case Column::Material:
        return material;
    case Column::A:
        return a;
    case Column::B:
        return b;
    case Column::Wall:
        return wall;
    case Column::Length:
        return length;
    case Column::Pieces:
        return pieces;
    case Column::Mass:
        return mass;
    default:
        break;
    }
    return kNone;
}

PipeType ReadPipeType(std::string_view cell)
{
    // The rows folded once: folding them again for every line of a long order
    // took most of its time.
    static const std::vector<std::string> kFoldedRows = [] {
        std::vector<std::string> rows;
        for (const ui::TypeLayout &layout : ui::kTypeLayouts)
            rows.push_back(FoldedName(layout.listRow));
        return rows;
    }();
    const std::string folded = FoldedName(cell);
    for (std::size_t row = 0; row < kFoldedRows.size(); ++row)
        if (folded == kFoldedRows[row])
            return ui::kTypeLayouts[row].type;
    const std::uint64_t number = WholeNumberFromOne(cell, engine::kPipeTypeCount);
    return number == 0 ? PipeType::None : engine::PipeTypeOfRow(static_cast<int>(number) - 1);
}

int ReadMaterial(std::string_view cell)
{
    static const std::vector<std::string> kFoldedNames = [] {
        std::vector<std::string> names;
        for (const engine::Material &material : engine::kMaterials)
            names.push_back(FoldedName(material.name));
        return names;
    }();
    const std::string folded = FoldedName(cell);
    for (int row = 0; row < engine::kMaterialCount; ++row)
        if (folded == kFoldedNames[static_cast<std::size_t>(row)])
            return row;
    const std::uint64_t number = WholeNumberFromOne(cell, engine::kMaterialCount);
    return number == 0 ? -1 : static_cast<int>(number) - 1;
}

LineResult ComputeLine(const OrderLine &line, std::string_view decimalSeparator, MassUnit massUnit)
{
    LineResult result;
    result.direction = line.mass.empty() ? Direction::Forward : Direction::Reverse;

    const PipeType type = ReadPipeType(line.type);
    if (type == PipeType::None)
        return Failed(result, Column::Type, std::string(kUnknownType) + TypeChoices());
    const int material = ReadMaterial(line.material);
    if (material < 0)
        return Failed(result, Column::Material, std::string(kUnknownMaterial) + std::to_string(engine::kMaterialCount));

    engine::CalcRequest request;
    request.type = type;
    request.materialIndex = material;
    request.a = line.a;
    request.b = line.b;
    request.wall = line.wall;
    request.length = line.length;
    request.decimalSeparator = std::string(decimalSeparator);
    const engine::CalcOutcome outcome = engine::Calculate(request);
    if (outcome.failure == CalcFailure::InputError)
        return Failed(result, ColumnOf(outcome.field), outcome.message);
    if (outcome.failure != CalcFailure::None)
        return Failed(result, Column::Length, outcome.message);

    std::uint64_t pieces = 1;
    if (!line.pieces.empty()) {
        pieces = WholeNumberFromOne(line.pieces, kMostPieces);
        if (pieces == 0)
            return Failed(result, Column::Pieces, kBadPieces);
    }

    result.massPerMetre = outcome.massPerMetre;
    result.rule = RuleOf(type, outcome.fields, decimalSeparator);
    const Extended perMetre = outcome.massPerMetreValue;
    const bool hasPiece = outcome.totalMass.has_value();

    if (result.direction == Direction::Forward) {
        if (hasPiece) {
            const Extended lineMass = outcome.totalMassValue * Extended(pieces);
            if (!lineMass.IsFinite())
                return Failed(result, Column::Pieces, engine::kOverflowMessage);
            result.pieceMass = *outcome.totalMass;
            result.lineMass = engine::FormatTotalMass(lineMass, decimalSeparator);
            result.totalKg = lineMass;
        }
        result.ok = true;
        return result;
    }

    // Reverse: the mass read as Calculate reads a length.
    const number::ReadResult read = number::ReadNumber(engine::CommaToPoint(line.mass));
    if (read.status == number::ReadStatus::Overflow)
        return Failed(result, Column::Mass, engine::kOverflowMessage);
    if (read.status != number::ReadStatus::Ok)
        return Failed(result, Column::Mass, kMassSyntax);
    if (read.value < 0)
        return Failed(result, Column::Mass, kNegativeMass);
    const Extended mass = massUnit == MassUnit::Tonnes ? read.value * Extended(1000) : read.value;
    if (!mass.IsFinite())
        return Failed(result, Column::Mass, engine::kOverflowMessage);
    if (!(perMetre > 0))
        return Failed(result, Column::Mass, kZeroMassPerMetre);
    const Extended metres = mass / perMetre;
    if (!metres.IsFinite())
        return Failed(result, Column::Mass, engine::kOverflowMessage);
    result.metres = Metres(metres, decimalSeparator);
    result.totalKg = mass;

    if (hasPiece && outcome.totalMassValue > 0) {
        // Whole pieces: as many as the mass holds, checked by multiplying back
        // so that the pieces never weigh more than the mass, nor one more less.
        const Extended piece = outcome.totalMassValue;
        // From 10^18 pieces on, the count has no exact 18-digit text and a
        // piece more or less is lost in the product: beyond the arithmetic.
        if (!(mass / piece < Extended(kMostWholePieces)))
            return Failed(result, Column::Mass, engine::kOverflowMessage);
        Extended whole = number::Truncated(mass / piece);
        if (whole * piece > mass)
            whole -= 1;
        else if ((whole + 1) * piece <= mass)
            whole += 1;
        const Extended remainderKg = mass - whole * piece;
        result.pieceMass = *outcome.totalMass;
        result.wholePieces = number::WriteNumber(whole, 18, 0, decimalSeparator);
        result.remainderMass = engine::FormatTotalMass(remainderKg, decimalSeparator);
        result.remainderMetres = Metres(remainderKg / perMetre, decimalSeparator);
    }
    result.ok = true;
    return result;
}

void Totals::Add(const LineResult &result)
{
    if (!result.ok) {
        ++failed;
        return;
    }
    ++computed;
    kg += result.totalKg;
}

std::string Totals::KgText(std::string_view decimalSeparator) const
{
    return engine::FormatTotalMass(kg, decimalSeparator);
}

std::string Totals::TonnesText(std::string_view decimalSeparator) const
{
    return number::WriteNumber(kg / Extended(1000), 15, 3, decimalSeparator);
}

}  // namespace truba::orders

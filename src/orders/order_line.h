#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pipe_type.h"
#include "number/extended.h"
#include "orders/column.h"
#include "orders/money.h"
#include "orders/order_texts.h"

namespace truba::engine {
struct Node;
}

namespace truba::orders {

using number::Extended;

// One line of an order as it was typed: every input cell's text (UTF-8).
// Empty cells are empty texts.
struct OrderLine {
    std::string type, material, a, b, wall, length, pieces, mass;
    std::string pricePerTonne, pricePerMetre, pricePerPiece, vat;  // roubles, VAT included; per cent

    // The cell of an input column (kColumns names the member).
    std::string &Of(Column column);
    const std::string &Of(Column column) const;
};

// An order line's input cells as views of texts kept elsewhere (a record's
// cells as read, or an OrderLine's), in the column table's order: a line is
// computed without a copy of its cells.
struct LineView {
    std::array<std::string_view, kInputColumnCount> cells{};

    std::string_view Of(Column column) const { return cells[static_cast<std::size_t>(column)]; }
};

LineView ViewOf(const OrderLine &line);

// A forward line has no mass: its length (optional) and pieces (default 1)
// give the masses. A reverse line has a mass: it gives the metres in it and,
// with a piece length (its length), the whole pieces and what remains.
enum class Direction { Forward, Reverse };

// What is wrong with a line: the column at fault (none: the line as a whole,
// past a limit of the reader) and what is wrong, on one line.
struct LineFailure {
    std::optional<Column> column;
    std::string detail;
};

// What one line computed, as values; the texts are made where they are
// written (order_columns.h). A line that failed has no result at all and
// adds nothing to the totals.
struct LineResult {
    Direction direction = Direction::Forward;
    std::optional<LineFailure> failure;

    std::optional<Extended> massPerMetre;  // kg
    std::optional<Extended> pieceMass;     // with a length: the window's total mass
    std::optional<Extended> lineMass;      // forward: the piece's mass × pieces
    std::optional<Extended> metres;        // reverse: the metres in the mass
    std::optional<Extended> wholePieces;   // reverse with a piece length
    std::optional<Extended> remainderMetres;
    std::optional<Extended> remainderMass;
    std::optional<Kopecks> cost;        // with a price: what the line costs, VAT included
    std::optional<Kopecks> costVat;     // the VAT in it, with a rate
    std::optional<Column> priceColumn;  // the price the cost is of
    // The standard size whose tabulated mass the mass of 1 metre is; nullptr:
    // the formula.
    const engine::Node *node = nullptr;

    Extended totalKg = 0;  // the line's share of the order's totals

    bool Ok() const { return !failure.has_value(); }
    // Fails the line: every result computed before is dropped.
    void Fail(std::optional<Column> column, std::string detail);
};

// The type a cell names: a row of the type list (case aside) or its number
// from 1; None when it names none.
engine::PipeType ReadPipeType(std::string_view cell);

// The material a cell names: a row of the material list, case aside and with
// Latin and Cyrillic look-alike letters taken as the same, or its number from
// 1; -1 when it names none.
int ReadMaterial(std::string_view cell);

// The unit of a reverse line's mass cell. Files always hold kilograms; the
// page's mass to length also takes tonnes.
enum class MassUnit { Kilograms, Tonnes };

// Computes one line through Calculate: the same reading, checks and messages,
// the same masses of 1 metre and of a piece.
LineResult ComputeLine(const LineView &line, MassUnit massUnit = MassUnit::Kilograms);
LineResult ComputeLine(const OrderLine &line, MassUnit massUnit = MassUnit::Kilograms);

// The rule column's text for the standard size the mass computation used
// (CalcOutcome::node, with the size: "ГОСТ 8645-68 60x40x3"), or the formula
// when it used none.
std::string RuleOf(const engine::Node *node, std::string_view decimalSeparator);

// The standard a node of the tables belongs to, as the rule column names it.
std::string_view StandardName(const engine::Node &node);

// The order's totals over the lines that computed, in kilograms and tonnes.
struct Totals {
    Extended kg = 0;
    Kopecks cost = 0;
    Kopecks costVat = 0;
    long long computed = 0;
    long long failed = 0;

    // A line that would take the order to its limit (kOrderKgLimit) fails
    // here, as a line of that mass alone would.
    void Add(LineResult &result);
    std::string KgText(std::string_view decimalSeparator) const;
    std::string TonnesText(std::string_view decimalSeparator) const;
    std::string CostText(std::string_view decimalSeparator) const;
    std::string CostVatText(std::string_view decimalSeparator) const;
};

}  // namespace truba::orders

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/pipe_type.h"
#include "number/extended.h"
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

    std::string &Of(Column column);
    const std::string &Of(Column column) const;
};

// A forward line has no mass: its length (optional) and pieces (default 1)
// give the masses. A reverse line has a mass: it gives the metres in it and,
// with a piece length (its length), the whole pieces and what remains.
enum class Direction { Forward, Reverse };

// What one line computed, as texts with the caller's decimal separator, and
// the value it adds to the order's totals. Empty texts: not computed; a line
// that failed has no result texts and adds nothing.
struct LineResult {
    Direction direction = Direction::Forward;
    bool ok = false;
    Column failedColumn = Column::Count;  // the column the message names
    std::string message;                  // "<column>: <what is wrong>", on one line

    std::string massPerMetre;  // as the window shows it
    std::string pieceMass;     // forward with a length: the window's total mass
    std::string lineMass;      // forward: the piece's mass × pieces
    std::string metres;        // reverse: the metres in the mass
    std::string wholePieces;   // reverse with a piece length
    std::string remainderMetres;
    std::string remainderMass;
    std::string rule;  // which rule gave the mass of 1 metre

    Extended totalKg = 0;  // the line's share of the order's totals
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
// the same texts of the mass of 1 metre and of a piece.
LineResult ComputeLine(
    const OrderLine &line, std::string_view decimalSeparator, MassUnit massUnit = MassUnit::Kilograms);

// The rule column's text for the standard size the mass computation used
// (CalcOutcome::node, with the size: "ГОСТ 8645-68 60x40x3"), or the formula
// when it used none.
std::string RuleOf(const engine::Node *node, std::string_view decimalSeparator);

// The standard a node of the tables belongs to, as the rule column names it.
std::string_view StandardName(const engine::Node &node);

// The order's totals over the lines that computed, in kilograms and tonnes.
struct Totals {
    Extended kg = 0;
    long long computed = 0;
    long long failed = 0;

    // A line that would take the order to its limit (kOrderKgLimit) fails
    // here, as a line of that mass alone would.
    void Add(LineResult &result);
    std::string KgText(std::string_view decimalSeparator) const;
    std::string TonnesText(std::string_view decimalSeparator) const;
};

}  // namespace truba::orders

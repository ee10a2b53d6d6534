#pragma once

#include <cstddef>

namespace truba::orders {

// The columns of an order: the input cells of a line, then what it computed.
// Everything about a column is one row of kColumns (order_columns.h).
enum class Column {
    Type,
    Material,
    A,
    B,
    Wall,
    Length,
    Pieces,
    Mass,
    PricePerTonne,
    PricePerMetre,
    PricePerPiece,
    Vat,
    // results
    MassPerMetre,
    PieceMass,
    LineMass,
    Metres,
    WholePieces,
    RemainderMetres,
    RemainderMass,
    Cost,
    CostVat,
    Rule,
    Error,
    Count,
};

inline constexpr std::size_t kColumnCount = static_cast<std::size_t>(Column::Count);
inline constexpr std::size_t kInputColumnCount = static_cast<std::size_t>(Column::MassPerMetre);
inline constexpr std::size_t kResultColumnCount = kColumnCount - kInputColumnCount;

constexpr bool IsInput(Column column)
{
    return static_cast<std::size_t>(column) < kInputColumnCount;
}

}  // namespace truba::orders

#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "orders/order_columns.h"
#include "orders/order_file.h"
#include "orders/order_line.h"

namespace truba::orders::testing {

// Random cells for the property tests: mt19937 is the same sequence
// everywhere; the library's distributions are not.
class Random {
public:
    explicit Random(std::uint32_t seed)
        : engine_(seed)
    {
    }
    std::uint32_t Below(std::uint32_t n) { return engine_() % n; }
    bool OneIn(std::uint32_t n) { return Below(n) == 0; }
    const char *Pick(std::initializer_list<const char *> texts)
    {
        return texts.begin()[Below(static_cast<std::uint32_t>(texts.size()))];
    }

private:
    std::mt19937 engine_;
};

// An order file's text read through OrderReader, all at once.
struct ReadOrder {
    bool header = false;
    std::vector<std::string> headerCells;
    char separator = 0;
    Encoding encoding = Encoding::Undecided;
    std::vector<OrderRecord> records;
};

inline ReadOrder ReadOrderText(std::string_view bytes)
{
    MemorySource in(bytes);
    OrderReader reader(in);
    ReadOrder order;
    order.header = reader.ReadHeader();
    order.headerCells = reader.Header();
    if (order.header) {
        OrderRecord record;
        while (reader.Next(record))
            order.records.push_back(record);
    }
    order.separator = reader.Separator();
    order.encoding = reader.DetectedEncoding();
    return order;
}

// A line's input cells in column order: type, material, A, B, wall,
// length, pieces, mass, then the prices and VAT, which may be left out.
using Cells = std::vector<std::string>;

// The cells of an order without prices.
inline Cells InputCells(const OrderLine &line)
{
    Cells cells;
    for (const ColumnRow &row : kColumns)
        if (IsInput(row.column) && !row.priced)
            cells.push_back(line.*row.cell);
    return cells;
}

inline OrderLine LineOf(const Cells &cells)
{
    OrderLine line;
    for (std::size_t column = 0; column < kInputColumnCount && column < cells.size(); ++column)
        line.Of(static_cast<Column>(column)) = cells[column];
    return line;
}

// A computed line as the order file writes it, with a decimal separator:
// each result's text, the message, and the column at fault (Count: none).
struct WrittenLine {
    LineResult result;
    bool ok = false;
    Direction direction = Direction::Forward;
    Column failedColumn = Column::Count;
    std::string message;
    std::string massPerMetre, pieceMass, lineMass, metres, wholePieces, remainderMetres, remainderMass, rule;
    Extended totalKg = 0;
};

inline WrittenLine Written(const LineResult &result, std::string_view separator)
{
    WrittenLine line;
    line.result = result;
    line.ok = result.Ok();
    line.direction = result.direction;
    if (result.failure && result.failure->column)
        line.failedColumn = *result.failure->column;
    line.message = MessageOf(result);
    const std::pair<std::string *, Column> texts[] = {{&line.massPerMetre, Column::MassPerMetre},
        {&line.pieceMass, Column::PieceMass}, {&line.lineMass, Column::LineMass}, {&line.metres, Column::Metres},
        {&line.wholePieces, Column::WholePieces}, {&line.remainderMetres, Column::RemainderMetres},
        {&line.remainderMass, Column::RemainderMass}, {&line.rule, Column::Rule}};
    for (const auto &[text, column] : texts)
        *text = ResultText(column, result, separator);
    line.totalKg = result.totalKg;
    return line;
}

inline WrittenLine Computed(const OrderLine &line, std::string_view separator, MassUnit massUnit = MassUnit::Kilograms)
{
    return Written(ComputeLine(line, massUnit), separator);
}

}  // namespace truba::orders::testing

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orders/order_file.h"
#include "orders/order_line.h"

namespace truba::orders::testing {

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

// A line's eight input cells in column order: type, material, A, B, wall,
// length, pieces, mass.
using Cells = std::vector<std::string>;

inline Cells InputCells(const OrderLine &line)
{
    Cells cells;
    for (std::size_t column = 0; column < kInputColumnCount; ++column)
        cells.push_back(line.Of(static_cast<Column>(column)));
    return cells;
}

inline OrderLine LineOf(const Cells &cells)
{
    OrderLine line;
    for (std::size_t column = 0; column < kInputColumnCount && column < cells.size(); ++column)
        line.Of(static_cast<Column>(column)) = cells[column];
    return line;
}

}  // namespace truba::orders::testing

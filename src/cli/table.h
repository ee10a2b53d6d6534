#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orders/byte_stream.h"

namespace truba::cli {

enum class Align { Left, Right };

struct TableColumn {
    std::string heading;
    std::string unit;  // the line under the headings; "" in every column: no such line
    std::size_t leastWidth = 0;
    Align align = Align::Left;
    std::size_t gapBefore = 2;  // spaces between it and the column before
};

// An aligned table for a terminal, written a row at a time: each column as
// wide as its heading, unit or least width, so nothing is held back; a longer
// cell pushes the rest of its row to the right. Numbers stand right.
class Table {
public:
    // Writes the headings, their units and a rule.
    Table(orders::ByteSink &out, std::vector<TableColumn> columns);

    void Row(const std::vector<std::string> &cells);
    void Rule();

private:
    orders::ByteSink &out_;
    std::vector<TableColumn> columns_;
    std::vector<std::size_t> widths_;
};

// A text with every control character (line ends, tabs, escapes) a space, so
// that what a file holds cannot move the cursor or recolour a terminal.
std::string Printable(std::string_view utf8);

// The width of a UTF-8 text on a terminal, a column per character.
std::size_t TerminalWidth(std::string_view utf8);

}  // namespace truba::cli

#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace truba::cli {

// An aligned table for a terminal, written a row at a time: each column as
// wide as its title (or its least width), so nothing is held back; a longer
// cell pushes the rest of its row to the right.
class Table {
public:
    Table(std::ostream &out, std::vector<std::string> titles, std::vector<std::size_t> leastWidths);

    void Row(const std::vector<std::string> &cells);
    void Rule();

private:
    std::ostream &out_;
    std::vector<std::size_t> widths_;
};

// A text with every control character (line ends, tabs, escapes) a space, so
// that what a file holds cannot move the cursor or recolour a terminal.
std::string Printable(std::string_view utf8);

// The width of a UTF-8 text on a terminal, a column per character.
std::size_t TerminalWidth(std::string_view utf8);

}  // namespace truba::cli

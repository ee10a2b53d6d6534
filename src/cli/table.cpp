/*
 * Writes a text table to a sink one row at a time, with widths fixed before the first row. The
 * constructor works them out and writes the headings, any units and a rule; later rows follow
 * through Row, and Rule draws a line of the full width.
 */
#include "cli/table.h"

#include <algorithm>

#include "orders/utf8.h"

namespace truba::cli {

// Keeps a cell from breaking its row or steering the terminal: a line break, tab or escape becomes
// a space. A C1 control is two bytes in UTF-8, so both are replaced by one space.
std::string Printable(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            out += ' ';  // a C1 control
            ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

// Counts code points, not bytes: 60×40 is 5 wide though it takes 6 bytes.
std::size_t TerminalWidth(std::string_view utf8)
{
    return orders::CodePoints(utf8);
}

Table::Table(orders::ByteSink &out, std::vector<TableColumn> columns)
    : out_(out)
    , columns_(std::move(columns))
{
    bool units = false;
    std::vector<std::string> headings;
    std::vector<std::string> unitRow;
    for (const TableColumn &column : columns_) {
        widths_.push_back(std::max({TerminalWidth(column.heading), TerminalWidth(column.unit), column.leastWidth}));
        headings.push_back(column.heading);
        unitRow.push_back(column.unit);
        units = units || !column.unit.empty();
    }
    // The widths must be complete before this, as Row pads by them.
    Row(headings);
    if (units)
        Row(unitRow);
    Rule();
}

void Table::Row(const std::vector<std::string> &cells)
{
    std::string line;
    std::size_t used = 0;    // the line's width so far
    std::size_t target = 0;  // where the column ends when no cell before overflowed
    for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
        if (i > 0) {
            line.append(columns_[i].gapBefore, ' ');
            used += columns_[i].gapBefore;
            target += columns_[i].gapBefore;
        }
        const std::string cell = Printable(cells[i]);
        const std::size_t width = TerminalWidth(cell);
        target += widths_[i];
        // An overflow is made up from later padding. With widths 3 and 5 and a gap of 2, a first
        // cell of 5 leaves used at 7 and target at 10; a right-aligned "12" then gets one space
        // and ends at 10.
        if (columns_[i].align == Align::Right && used + width < target) {
            line.append(target - used - width, ' ');
            used = target - width;
        }
        line += cell;
        used += width;
        if (used < target && i + 1 < cells.size()) {
            line.append(target - used, ' ');
            used = target;
        }
    }
    // Empty last cells would otherwise leave spaces at the row's end.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    line += '\n';
    out_.Write(line);
}

void Table::Rule()
{
    std::size_t total = 0;
    // The first column's gap is left out, as in Row, so the rule matches the columns' width.
    for (std::size_t i = 0; i < widths_.size(); ++i)
        total += (i > 0 ? columns_[i].gapBefore : 0) + widths_[i];
    out_.Write(std::string(total, '-') + "\n");
}

}  // namespace truba::cli

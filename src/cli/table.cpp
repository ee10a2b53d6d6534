#include "cli/table.h"

#include <algorithm>

#include "orders/utf8.h"

namespace truba::cli {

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

std::size_t TerminalWidth(std::string_view utf8)
{
    return orders::CodePoints(utf8);
}

Table::Table(std::ostream &out, std::vector<std::string> titles, std::vector<std::size_t> leastWidths)
    : out_(out)
{
    for (std::size_t i = 0; i < titles.size(); ++i)
        widths_.push_back(std::max(TerminalWidth(titles[i]), i < leastWidths.size() ? leastWidths[i] : 0));
    Row(titles);
    Rule();
}

void Table::Row(const std::vector<std::string> &cells)
{
    std::string line;
    std::size_t used = 0;
    std::size_t target = 0;
    for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
        if (i > 0) {
            line += "  ";
            used += 2;
            target += 2;
        }
        const std::string cell = Printable(cells[i]);
        target += widths_[i];
        line += cell;
        used += TerminalWidth(cell);
        if (used < target && i + 1 < cells.size()) {
            line.append(target - used, ' ');
            used = target;
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    out_ << line << '\n';
}

void Table::Rule()
{
    std::size_t total = 0;
    for (std::size_t width : widths_)
        total += width + 2;
    out_ << std::string(total > 2 ? total - 2 : 0, '-') << '\n';
}

}  // namespace truba::cli

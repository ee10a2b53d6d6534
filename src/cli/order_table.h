#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/table.h"
#include "orders/byte_stream.h"
#include "orders/order_line.h"
#include "orders/order_view_texts.h"

namespace truba::cli {

// Which of the input columns that decide the table's columns an order has.
// A table is written a line at a time, so its columns follow from the file's
// header (or the options given), not from the lines to come.
struct OrderColumns {
    bool length = false;
    bool pieces = false;
    bool mass = false;
    bool prices = false;
};

OrderColumns ColumnsOfHeader(const std::vector<std::string> &header);
OrderColumns ColumnsOfOptions(const orders::OrderLine &line);

// A line given by options as a file's line would name it: the type list's
// row and the material's name for their numbers.
orders::OrderLine NamedLine(orders::OrderLine line);

// The computed order as a table on a terminal: the line's number, its pipe,
// what was asked and what was found; only the columns the order uses, the
// sizes in one, and the totals under them.
class OrderTable {
public:
    OrderTable(orders::ByteSink &out, OrderColumns columns, orders::Language language, std::string decimalSeparator);

    void Line(long long number, const orders::OrderLine &line, const orders::LineResult &result);
    void Totals(const orders::Totals &totals);

private:
    orders::ByteSink &out_;
    orders::Language language_;
    std::string decimalSeparator_;
    bool prices_;
    std::vector<orders::Column> shown_;  // the columns the order uses, in the table's order
    Table table_;
};

}  // namespace truba::cli

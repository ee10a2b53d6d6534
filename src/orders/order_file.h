#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orders/csv.h"
#include "orders/order_columns.h"
#include "orders/order_line.h"

namespace truba::orders {

// The column a header cell names, if any (names as kColumns gives them,
// case, spaces and Latin-Cyrillic look-alikes aside).
std::optional<Column> ColumnOfName(std::string_view cell);

// Whether a header cell names a result column, as it stands or after the
// apostrophe the writer puts before a formula: such a column of an order
// computed before is left out when the order is written again.
bool NamesResultColumn(std::string_view headerCell);

// One line of an order file as read: its line number, its cells as they
// stand (for writing back) and the order line they give.
struct OrderRecord {
    long long lineNumber = 0;
    std::vector<std::string> cells;
    std::array<int, kInputColumnCount> columnIndex{};  // the cell of each input column; -1: none
    Limit overLimit = Limit::None;  // a limit the line went past: it fails with LimitMessage(overLimit)

    // The order line, as views of the cells (valid while they are) or as a copy.
    LineView View() const;
    OrderLine Line() const;
};

// Reads an order file: the header, then a line at a time. Total lines (a
// first cell beginning "Итого") are skipped, so a file the program wrote
// reads back to the same order.
class OrderReader {
public:
    explicit OrderReader(ByteSource &in);

    // Reads the header; false when the file has no line, or none of its
    // cells names a column of an order.
    bool ReadHeader();
    const std::vector<std::string> &Header() const { return header_; }
    char Separator() const { return csv_.Separator(); }
    Encoding DetectedEncoding() const { return csv_.DetectedEncoding(); }
    // Where the header holds each input column; -1: not in the file.
    const std::array<int, kInputColumnCount> &ColumnPlaces() const { return columnIndex_; }

    bool Next(OrderRecord &record);

private:
    CsvReader csv_;
    std::vector<std::string> header_;
    std::array<int, kInputColumnCount> columnIndex_{};  // -1: not in the file
    CsvRecord raw_;
};

// How the computed order is written.
struct WriteOptions {
    char separator = ';';
    std::string decimalSeparator = ",";
    Encoding encoding = Encoding::Utf8;  // UTF-8 starts with a byte order mark
};

// Writes the computed order: the input columns as read, then the results
// and the message of a line that failed, then the total lines. Columns of
// results already in the input (an order computed before) are left out, so
// an order computed again gets one set of them.
class OrderWriter {
public:
    OrderWriter(ByteSink &out, WriteOptions options);

    void Header(const std::vector<std::string> &inputHeader);
    void Line(const std::vector<std::string> &cells, const LineResult &result);
    void TotalLines(const Totals &totals);

    const WriteOptions &Options() const { return options_; }
    // The result columns written, once the header is.
    const std::vector<Column> &Results() const { return results_; }

private:
    void Row(const std::vector<std::string> &cells);
    void Cell(std::string_view cell);
    void EndRow();

    ByteSink &out_;
    WriteOptions options_;
    std::vector<std::size_t> kept_;  // the input columns written, by their place in the input
    std::vector<Column> results_;    // the result columns written
    bool priced_ = false;            // the order has a price column
    bool plainNumbers_ = false;      // numbers need no quotes after the input cells
    std::string row_;                // the row being written, its room kept from row to row
    std::string cell_;               // a result's text, likewise
    std::string encoded_;            // the row in Windows-1251, likewise
    bool atRowStart_ = true;
};

// The result columns an order writes, in the column table's order: those of
// prices only in an order with prices.
std::vector<Column> ResultColumns(bool priced);

// The result texts of a line in the order of ResultColumns.
std::vector<std::string> ResultCells(const LineResult &result, std::string_view decimalSeparator, bool priced = false);

// A record's line computed: the line past a limit of the reader fails with
// the limit's message.
LineResult ComputeRecord(const OrderRecord &record);

// The input columns' header for an order given by options rather than a file:
// those of prices only in an order with prices.
std::vector<std::string> InputHeader(bool priced = false);

}  // namespace truba::orders

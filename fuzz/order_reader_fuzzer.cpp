// libFuzzer target over an order file: any bytes through OrderReader, each
// line through ComputeLine, the computed order through OrderWriter, and the
// written order read back. A line's cost and VAT read back to their kopecks,
// and the order's totals are the lines' sums. Every broken property prints what went wrong and
// aborts, so libFuzzer saves the input as a crash file.
//
// Input: byte 0 the writer's options (bits 0-1 the separator ';', ',', tab,
// ';'; bit 2 a decimal point instead of a comma; bit 3 Windows-1251 instead
// of UTF-8), then the order file's bytes: at most kMaxInput in all.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orders/csv.h"
#include "orders/money.h"
#include "orders/order_file.h"
#include "orders/order_line.h"
#include "orders/order_texts.h"
#include "orders/utf8.h"

using namespace truba::orders;

namespace {

// Room for a field past the 32,767 characters of the limit (one byte each),
// or a line past the 16,384 columns, and a few lines beside it; longer inputs
// are left alone, as the time they take grows with them and they reach
// nothing more (the limits in characters of several bytes each, and in a
// line's bytes, are the reader tests').
constexpr std::size_t kMaxInput = 36 * 1024;

[[noreturn]] void Violated(const char *what, std::string_view detail)
{
    std::fprintf(stderr, "\norder_reader_fuzzer: property violated: %s\n  %.*s\n", what,
        static_cast<int>(detail.size() > 400 ? 400 : detail.size()), detail.data());
    std::abort();
}

bool StartsWithTotal(const std::vector<std::string> &cells)
{
    return !cells.empty() && std::string_view(cells[0]).substr(0, std::string_view("Итого").size()) == "Итого";
}

// A cell read back as it was written, or after the writer's apostrophe.
bool SameOrProtected(const std::string &cell, const std::string &read)
{
    return read == cell ||
        (read.size() == cell.size() + 1 && read.front() == '\'' && read.compare(1, cell.size(), cell) == 0);
}

// A money cell's text read back exactly: roubles and two decimals.
bool ReadsBackTo(const std::string &text, Kopecks kopecks)
{
    const DecimalRead read = ReadDecimal(text);
    if (read.status != DecimalStatus::Ok)
        return false;
    if (read.value.scale != 2)
        return kopecks == 0 && read.value.digits == 0;
    return read.value.digits == static_cast<Decimal::Digits>(kopecks);
}

// Whether an order's header has a price column (an input; a cost column of an
// order computed before is not one): its results then have the money columns.
bool HasPrices(const std::vector<std::string> &headerCells)
{
    for (const std::string &cell : headerCells) {
        const std::optional<Column> column = ColumnOfName(cell);
        if (column && IsInput(*column) && RowOf(*column).priced)
            return true;
    }
    return false;
}

struct Computed {
    bool header = false;
    std::vector<std::string> headerCells;
    std::vector<std::vector<std::string>> cells;  // each line's cells as read
    std::vector<OrderLine> lines;
    std::vector<bool> overLimit;
    std::string written;
};

// The money of the lines that computed, added here as kopecks.
struct Money {
    Kopecks cost = 0;
    Kopecks vat = 0;
};

// One line computed and written, with the properties of its result.
void ComputeLineOf(const OrderRecord &record, Totals &totals, Money &money, OrderWriter &writer)
{
    LineResult result = ComputeRecord(record);
    const std::string message = MessageOf(result);
    if (result.Ok() != message.empty())
        Violated("a line's message does not match its outcome", message);
    if (message.find_first_of("\r\n") != std::string::npos)
        Violated("a line's message holds a line end", message);
    totals.Add(result);
    if (result.cost) {
        const std::string cost = ResultText(Column::Cost, result, ",");
        if (*result.cost < 0 || !ReadsBackTo(cost, *result.cost))
            Violated("a line's cost does not read back to its kopecks", cost);
        if (result.costVat) {
            const std::string vat = ResultText(Column::CostVat, result, ".");
            if (*result.costVat < 0 || *result.costVat > *result.cost || !ReadsBackTo(vat, *result.costVat))
                Violated("a line's VAT is not within its cost, or does not read back", cost + " / " + vat);
        }
    } else if (result.costVat) {
        Violated("a line has VAT and no cost", message);
    }
    if (result.Ok()) {
        money.cost += result.cost.value_or(0);
        money.vat += result.costVat.value_or(0);
    }
    writer.Line(record.cells, result);
}

// How an order is taken: read, computed and written (each line's cells and
// input kept only when they are to be compared with those read back), or
// only read back, whose lines are those computed already.
enum class Pass { Compute, ComputeToReadBack, ReadBack };

Computed ComputeOrder(std::string_view bytes, const WriteOptions &options, Pass pass)
{
    MemorySource in(bytes);
    OrderReader reader(in);
    Computed order;
    order.header = reader.ReadHeader();
    if (!order.header)
        return order;
    order.headerCells = reader.Header();
    for (const std::string &cell : order.headerCells)
        if (!IsUtf8(cell))
            Violated("a header cell read is not UTF-8", cell);

    const bool compute = pass != Pass::ReadBack;
    StringSink out;
    OrderWriter writer(out, options);
    if (compute)
        writer.Header(order.headerCells);
    Totals totals;
    Money money;
    OrderRecord record;
    while (reader.Next(record)) {
        for (const std::string &cell : record.cells)
            if (!IsUtf8(cell))
                Violated("a cell read is not UTF-8", cell);
        if (compute)
            ComputeLineOf(record, totals, money, writer);
        if (pass == Pass::Compute)
            continue;
        order.cells.push_back(std::move(record.cells));
        order.lines.push_back(record.Line());
        order.overLimit.push_back(record.overLimit != Limit::None);
    }
    if (compute) {
        if (totals.cost != money.cost || totals.costVat != money.vat ||
            totals.CostText(options.decimalSeparator) != KopecksText(money.cost, options.decimalSeparator))
            Violated("the order's money totals are not the sums of its lines", totals.CostText(","));
        writer.TotalLines(totals);
        order.written = std::move(out.text);
    }
    return order;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > kMaxInput)
        return 0;
    WriteOptions options;
    options.separator = ";,\t;"[data[0] & 3];
    options.decimalSeparator = (data[0] & 4) != 0 ? "." : ",";
    options.encoding = (data[0] & 8) != 0 ? Encoding::Windows1251 : Encoding::Utf8;
    const std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);

    const bool readBack = options.encoding == Encoding::Utf8;
    const Computed order = ComputeOrder(bytes, options, readBack ? Pass::ComputeToReadBack : Pass::Compute);
    if (!order.header)
        return 0;
    if (options.encoding == Encoding::Utf8 && !IsUtf8(order.written))
        Violated("the written order is not UTF-8", order.written);

    // The written order reads back: a header, and the same lines (a line
    // whose first cell starts as a total line is skipped on reading, as it is
    // meant to be), each cell as it was or after the apostrophe the writer
    // puts before a formula; a line with a field past the limits fails, and
    // its cells are not held. Windows-1251 loses what it cannot write, so only
    // UTF-8 is held to the cells.
    if (!readBack)
        return 0;
    const Computed again = ComputeOrder(order.written, options, Pass::ReadBack);
    if (!again.header)
        Violated("the written order has no header", order.written);
    // The input columns written: all but those of results computed before.
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < order.headerCells.size(); ++i)
        if (!NamesResultColumn(order.headerCells[i]))
            kept.push_back(i);
    // The results' columns may take a sheet of the most columns past them:
    // those read back up to the limit.
    const std::size_t held = std::min(kept.size(), CsvReader::kMaxFields);
    const std::size_t results = ResultColumns(HasPrices(order.headerCells)).size();
    if (again.headerCells.size() != std::min(kept.size() + results, CsvReader::kMaxFields))
        Violated("the written header has other columns", order.written);
    // A header cell past a field's limit is not held, as a line's.
    for (std::size_t k = 0; k < held; ++k)
        if (CodePoints(order.headerCells[kept[k]]) <= CsvReader::kMaxFieldCharacters &&
            !SameOrProtected(order.headerCells[kept[k]], again.headerCells[k]))
            Violated("a header cell read back differs",
                order.headerCells[kept[k]] + "\n  read back: " + again.headerCells[k]);
    std::size_t next = 0;
    for (std::size_t line = 0; line < order.cells.size(); ++line) {
        const std::vector<std::string> &cells = order.cells[line];
        if (StartsWithTotal(cells))
            continue;
        if (next >= again.cells.size())
            Violated("a written line did not read back", cells.empty() ? "" : cells[0]);
        const std::vector<std::string> &read = again.cells[next];
        if (order.overLimit[line]) {
            ++next;
            continue;
        }
        for (std::size_t k = 0; k < held && kept[k] < cells.size(); ++k)
            if (read.size() <= k || !SameOrProtected(cells[kept[k]], read[k]))
                Violated(
                    "a cell read back differs", cells[kept[k]] + "\n  read back: " + (k < read.size() ? read[k] : ""));
        for (std::size_t column = 0; column < kInputColumnCount; ++column)
            if (again.lines[next].Of(static_cast<Column>(column)) != order.lines[line].Of(static_cast<Column>(column)))
                Violated("a line read back differs",
                    order.lines[line].Of(static_cast<Column>(column)) +
                        "\n  read back: " + again.lines[next].Of(static_cast<Column>(column)));
        ++next;
    }
    if (next != again.cells.size())
        Violated("the written order reads back with more lines", order.written);
    return 0;
}

#include "orders/order_file.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "orders/look_alike.h"
#include "orders/trim.h"

namespace truba::orders {

namespace {

constexpr std::string_view kTotalPrefix = "Итого";

// A spreadsheet runs a cell that starts with one of these as a formula. Such
// a cell is written after an apostrophe (which spreadsheets show as text) and
// read back without it; a number ("-5") is written as it is.
bool StartsAsFormula(std::string_view cell)
{
    if (cell.empty())
        return false;
    const char first = cell.front();
    if (first != '=' && first != '+' && first != '-' && first != '@' && first != '\t' && first != '\r')
        return false;
    if (first == '-' || first == '+') {
        const std::string_view rest = cell.substr(1);
        bool number = !rest.empty();
        for (char c : rest)
            number = number && ((c >= '0' && c <= '9') || c == '.' || c == ',');
        return !number;
    }
    return true;
}

// The cell without the apostrophe the writer put before a formula.
std::string_view Unprotected(std::string_view cell)
{
    return cell.size() > 1 && cell.front() == '\'' && StartsAsFormula(cell.substr(1)) ? cell.substr(1) : cell;
}

bool IsColumnName(std::string_view cell)
{
    return ColumnOfName(Unprotected(cell)).has_value();
}

}  // namespace

std::optional<Column> ColumnOfName(std::string_view cell)
{
    // The names folded once, on first use: a header's every cell is looked up
    // for each separator tried.
    static const std::vector<std::pair<std::string, Column>> kFoldedNames = [] {
        std::vector<std::pair<std::string, Column>> names;
        for (const ColumnRow &row : kColumns)
            for (std::string_view name : row.names)
                if (!name.empty())
                    names.emplace_back(FoldedName(name), row.column);
        return names;
    }();
    // Folding keeps at least one byte of two, so a cell more than twice the
    // longest name (its spaces and tabs at the ends aside) names none.
    static const std::size_t kLongest =
        std::max_element(kFoldedNames.begin(), kFoldedNames.end(), [](const auto &x, const auto &y) {
            return x.first.size() < y.first.size();
        })->first.size();
    const std::string_view trimmed = Trim(cell);
    if (trimmed.empty() || trimmed.size() > 2 * kLongest)
        return std::nullopt;
    // Folded on the stack; a cell that folds to more than that, the long way.
    std::array<char, 256> buffer;
    const std::optional<std::string_view> inBuffer = FoldedNameIn(cell, buffer);
    const std::string longer = inBuffer ? std::string() : FoldedName(cell);
    const std::string_view folded = inBuffer ? *inBuffer : longer;
    if (folded.empty())
        return std::nullopt;
    for (const auto &[name, column] : kFoldedNames)
        if (folded == name)
            return column;
    return std::nullopt;
}

bool NamesResultColumn(std::string_view headerCell)
{
    const std::optional<Column> column = ColumnOfName(Unprotected(headerCell));
    return column && !IsInput(*column);
}

OrderReader::OrderReader(ByteSource &in)
    : csv_(in, IsColumnName)
{
    columnIndex_.fill(-1);
}

bool OrderReader::ReadHeader()
{
    CsvRecord record;
    if (!csv_.Next(record))
        return false;
    header_ = record.fields;
    bool any = false;
    for (std::size_t i = 0; i < header_.size(); ++i) {
        const std::optional<Column> column = ColumnOfName(Unprotected(header_[i]));
        if (!column || !IsInput(*column))
            continue;
        int &index = columnIndex_[static_cast<std::size_t>(*column)];
        if (index < 0)
            index = static_cast<int>(i);
        any = true;
    }
    return any;
}

bool OrderReader::Next(OrderRecord &record)
{
    for (;;) {
        if (!csv_.Next(raw_))
            return false;
        if (!raw_.fields.empty() && std::string_view(raw_.fields[0]).substr(0, kTotalPrefix.size()) == kTotalPrefix)
            continue;
        record.lineNumber = raw_.line;
        record.overLimit = raw_.overLimit;
        // The cells change places with the reader's, whose strings (the last
        // line's) it fills again: a long order does not allocate for every line.
        record.cells.swap(raw_.fields);
        record.columnIndex = columnIndex_;
        return true;
    }
}

std::vector<Column> ResultColumns(bool priced)
{
    std::vector<Column> columns;
    for (const ColumnRow &row : kColumns)
        if (!IsInput(row.column) && (priced || !row.priced))
            columns.push_back(row.column);
    return columns;
}

std::vector<std::string> ResultCells(const LineResult &result, std::string_view decimalSeparator, bool priced)
{
    std::vector<std::string> cells;
    for (Column column : ResultColumns(priced))
        cells.push_back(ResultText(column, result, decimalSeparator));
    return cells;
}

LineView OrderRecord::View() const
{
    LineView view;
    for (std::size_t column = 0; column < kInputColumnCount; ++column) {
        const int index = columnIndex[column];
        if (index >= 0 && static_cast<std::size_t>(index) < cells.size())
            view.cells[column] = Unprotected(cells[static_cast<std::size_t>(index)]);
    }
    return view;
}

OrderLine OrderRecord::Line() const
{
    const LineView view = View();
    OrderLine line;
    for (const ColumnRow &row : kColumns)
        if (IsInput(row.column))
            line.*row.cell = view.Of(row.column);
    return line;
}

LineResult ComputeRecord(const OrderRecord &record)
{
    if (record.overLimit == Limit::None)
        return ComputeLine(record.View());
    LineResult result;
    result.Fail(std::nullopt, std::string(LimitMessage(record.overLimit)));
    return result;
}

std::vector<std::string> InputHeader(bool priced)
{
    std::vector<std::string> header;
    for (const ColumnRow &row : kColumns)
        if (IsInput(row.column) && (priced || !row.priced))
            header.emplace_back(row.names[0]);
    return header;
}

OrderWriter::OrderWriter(ByteSink &out, WriteOptions options)
    : out_(out)
    , options_(std::move(options))
{
}

void OrderWriter::Cell(std::string_view cell)
{
    if (!atRowStart_)
        row_ += options_.separator;
    atRowStart_ = false;
    if (!StartsAsFormula(cell)) {
        AppendCsvField(row_, cell, options_.separator);
        return;
    }
    std::string text(1, '\'');
    text += cell;
    AppendCsvField(row_, text, options_.separator);
}

void OrderWriter::EndRow()
{
    row_ += "\r\n";
    if (options_.encoding == Encoding::Windows1251) {
        encoded_.clear();
        AppendToWindows1251(encoded_, row_);
        out_.Write(encoded_);
    } else {
        out_.Write(row_);
    }
    row_.clear();
    atRowStart_ = true;
}

void OrderWriter::Row(const std::vector<std::string> &cells)
{
    for (const std::string &cell : cells)
        Cell(cell);
    EndRow();
}

void OrderWriter::Header(const std::vector<std::string> &inputHeader)
{
    if (options_.encoding != Encoding::Windows1251)
        out_.Write("\xEF\xBB\xBF");
    kept_.clear();
    priced_ = false;
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < inputHeader.size(); ++i) {
        if (NamesResultColumn(inputHeader[i]))
            continue;
        kept_.push_back(i);
        cells.push_back(inputHeader[i]);
        const std::optional<Column> column = ColumnOfName(Unprotected(inputHeader[i]));
        priced_ = priced_ || (column && RowOf(*column).priced);
    }
    results_ = ResultColumns(priced_);
    plainNumbers_ = !kept_.empty() &&
        options_.decimalSeparator.find_first_of(std::string{options_.separator, '"', '\r', '\n'}) == std::string::npos;
    for (Column column : results_)
        cells.emplace_back(ColumnName(column));
    Row(cells);
}

void OrderWriter::Line(const std::vector<std::string> &inputCells, const LineResult &result)
{
    // Straight into the row: a long order writes millions of these.
    for (std::size_t i : kept_)
        Cell(i < inputCells.size() ? std::string_view(inputCells[i]) : std::string_view());
    for (Column column : results_) {
        // A number is digits and the decimal separator: written as it is,
        // unless that separator is the file's.
        if (plainNumbers_ && IsNumber(RowOf(column).form)) {
            row_ += options_.separator;
            AppendResultText(row_, column, result, options_.decimalSeparator);
            continue;
        }
        cell_.clear();
        AppendResultText(cell_, column, result, options_.decimalSeparator);
        Cell(cell_);
    }
    EndRow();
}

void OrderWriter::TotalLines(const Totals &totals)
{
    const std::size_t width = kept_.size() + results_.size();
    // Each total under its column.
    const auto placeOf = [this](Column column) {
        return kept_.size() +
            static_cast<std::size_t>(std::find(results_.begin(), results_.end(), column) - results_.begin());
    };
    std::vector<std::tuple<std::string_view, Column, std::string>> rows = {
        {kTotalKg, Column::LineMass, totals.KgText(options_.decimalSeparator)},
        {kTotalTonnes, Column::LineMass, totals.TonnesText(options_.decimalSeparator)},
    };
    if (priced_) {
        rows.emplace_back(kTotalCost, Column::Cost, totals.CostText(options_.decimalSeparator));
        rows.emplace_back(kTotalCostVat, Column::CostVat, totals.CostVatText(options_.decimalSeparator));
    }
    for (const auto &[label, column, value] : rows) {
        std::vector<std::string> cells(width);
        cells[0] = std::string(label);
        cells[placeOf(column)] = value;
        Row(cells);
    }
}

}  // namespace truba::orders

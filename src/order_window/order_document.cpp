/*
 * Holds an order as text cells, computes each line's result from them and keeps running totals.
 * Reading and editing share one path: keep the per-column counts of filled cells right, compute
 * new or changed lines, then fold the totals forward from the first row touched. Writing follows
 * the header as read, through a map from header places to input columns, and uses the counts to
 * decide which missing columns to add.
 */
#include "order_window/order_document.h"

#include <algorithm>
#include <utility>

#include "orders/byte_stream.h"
#include "orders/order_columns.h"

namespace truba::order_window {

namespace {

constexpr std::size_t IndexOf(Column column)
{
    return static_cast<std::size_t>(column);
}

// The same totals, bit for bit: a fold that reaches them goes on as before.
bool SameTotals(const orders::Totals &a, const orders::Totals &b)
{
    // The kg sum is compared by its parts, so a difference in the last bit of the significand
    // keeps the fold going.
    return a.kg.SignAndExponent() == b.kg.SignAndExponent() && a.kg.Significand() == b.kg.Significand() &&
        a.cost == b.cost && a.costVat == b.costVat && a.computed == b.computed && a.failed == b.failed;
}

}  // namespace

void SetTyped(LineCells &cells, Column column, std::string text)
{
    cells.line.Of(column) = std::move(text);
    cells.overLimit = orders::Limit::None;
}

void ChangedRows::Add(std::size_t row)
{
    // The range spans what was added: adding 4 and then 2 gives 2 to 4, with row 3 inside though
    // nobody added it.
    first = any ? std::min(first, row) : row;
    last = any ? std::max(last, row) : row;
    any = true;
}

OrderDocument::OrderDocument()
{
    std::array<int, orders::kInputColumnCount> places{};
    places.fill(-1);
    std::vector<std::string> header = orders::InputHeader();
    for (std::size_t i = 0; i < header.size(); ++i)
        if (const std::optional<Column> column = orders::ColumnOfName(header[i]))
            places[IndexOf(*column)] = static_cast<int>(i);
    UseHeader(std::move(header), places);
}

void OrderDocument::UseHeader(std::vector<std::string> header, const std::array<int, orders::kInputColumnCount> &places)
{
    header_ = std::move(header);
    place_ = places;
    // The inverse of place_: with input column 0 at place 2 and column 1 at place 0 of a
    // three-cell header, readAt_ becomes {1, -1, 0} and otherCount_ is 1. Lines held from before
    // have other cells laid out for the old header, so Read drops them right after.
    readAt_.assign(header_.size(), -1);
    for (std::size_t column = 0; column < orders::kInputColumnCount; ++column)
        if (place_[column] >= 0)
            readAt_[static_cast<std::size_t>(place_[column])] = static_cast<int>(column);
    otherCount_ = static_cast<std::size_t>(std::count(readAt_.begin(), readAt_.end(), -1));
}

bool OrderDocument::Read(std::string_view bytes)
{
    orders::MemorySource source(bytes);
    orders::OrderReader reader(source);
    if (!reader.ReadHeader())
        return false;
    UseHeader(reader.Header(), reader.ColumnPlaces());
    filled_.fill(0);
    rows_.clear();
    orders::OrderRecord record;
    while (reader.Next(record)) {
        auto row = std::make_unique<Row>();
        // Computed while the record is whole, because the loop below moves cells out of it.
        row->computed = orders::ComputeRecord(record);
        row->cells.overLimit = record.overLimit;
        row->cells.line = record.Line();
        row->cells.otherCells.reserve(otherCount_);
        for (std::size_t i = 0; i < header_.size(); ++i)
            if (readAt_[i] < 0)
                row->cells.otherCells.push_back(i < record.cells.size() ? std::move(record.cells[i]) : std::string());
        Count(row->cells, 1);
        rows_.push_back(std::move(row));
    }
    Fold(0, rows_.size());
    return true;
}

std::vector<std::string> OrderDocument::WrittenCells(const LineCells &cells, const std::vector<Column> &added) const
{
    std::vector<std::string> written;
    written.reserve(header_.size() + added.size());
    std::size_t other = 0;
    // Other cells are taken in turn, as Read stored them; an empty string for a missing one keeps
    // later cells under their headings.
    for (int column : readAt_)
        if (column >= 0)
            written.push_back(cells.line.Of(static_cast<Column>(column)));
        else
            written.push_back(other < cells.otherCells.size() ? cells.otherCells[other++] : std::string());
    for (Column column : added)
        written.push_back(cells.line.Of(column));
    return written;
}

std::string OrderDocument::Write() const
{
    std::vector<std::string> header = header_;
    std::vector<Column> added;
    for (const orders::ColumnRow &row : orders::kColumns)
        if (orders::IsInput(row.column) && place_[IndexOf(row.column)] < 0 && filled_[IndexOf(row.column)] > 0) {
            // One list drives both the header and the lines, so added cells land under their
            // names.
            added.push_back(row.column);
            header.emplace_back(row.names[0]);
        }
    orders::StringSink sink;
    orders::OrderWriter writer(sink, orders::WriteOptions{});
    writer.Header(header);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        writer.Line(WrittenCells(rows_[i]->cells, added), Result(i));
    writer.TotalLines(Totals());
    return std::move(sink.text);
}

const orders::LineResult &OrderDocument::Result(std::size_t row) const
{
    const Row &line = *rows_[row];
    return line.failedByTotals ? *line.failedByTotals : line.computed;
}

const orders::Totals &OrderDocument::Totals() const
{
    // The reference points into the last row, so it is good only until the next edit.
    return rows_.empty() ? empty_ : rows_.back()->through;
}

bool OrderDocument::Priced() const
{
    // A price column in the header counts even with no price filled in; one the header lacks
    // counts once a line fills it, as Write then adds it.
    for (const orders::ColumnRow &row : orders::kColumns)
        if (orders::IsInput(row.column) && row.priced &&
            (place_[IndexOf(row.column)] >= 0 || filled_[IndexOf(row.column)] > 0))
            return true;
    return false;
}

void OrderDocument::Compute(Row &row) const
{
    // A line past a reader's limit fails as the file's line did.
    if (row.cells.overLimit == orders::Limit::None) {
        row.computed = orders::ComputeLine(row.cells.line);
        return;
    }
    orders::OrderRecord record;
    record.overLimit = row.cells.overLimit;
    row.computed = orders::ComputeRecord(record);
}

void OrderDocument::Count(const LineCells &cells, int sign)
{
    // A sign of -1 becomes the largest size_t, and adding it wraps round to subtract one. Cells
    // must be counted out exactly as they were counted in, before they are overwritten or moved
    // away.
    for (std::size_t column = 0; column < orders::kInputColumnCount; ++column)
        if (!cells.line.Of(static_cast<Column>(column)).empty())
            filled_[column] += static_cast<std::size_t>(sign);
}

ChangedRows OrderDocument::SetCell(std::size_t row, Column column, std::string text)
{
    LineCells cells = rows_[row]->cells;
    SetTyped(cells, column, std::move(text));
    std::vector<LineCells> lines;
    lines.push_back(std::move(cells));
    return SetLines({row}, std::move(lines));
}

ChangedRows OrderDocument::SetLines(const std::vector<std::size_t> &rows, std::vector<LineCells> cells)
{
    ChangedRows changed;
    if (rows.empty())
        return changed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row &line = *rows_[rows[i]];
        Count(line.cells, -1);
        line.cells = std::move(cells[i]);
        Count(line.cells, 1);
        Compute(line);
        changed.Add(rows[i]);
    }
    // For edited rows 2 and 5 the fold starts at 2 and may stop from row 6 on. Stopping sooner
    // would leave row 5's new result out of the totals.
    const ChangedRows folded = Fold(rows.front(), rows.back() + 1);
    if (folded.any) {
        changed.Add(folded.first);
        changed.Add(folded.last);
    }
    return changed;
}

void OrderDocument::InsertLines(const std::vector<std::size_t> &rows, std::vector<LineCells> lines)
{
    if (rows.empty())
        return;
    std::vector<std::unique_ptr<Row>> merged;
    merged.reserve(rows_.size() + rows.size());
    std::size_t old = 0;
    // Row numbers are places in the finished order: rows 1 and 3 put into A, B, C give A, new, B,
    // new, C. Old lines fill the gap before each new one, so a row may not lie past the lines
    // available by then.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        while (merged.size() < rows[i])
            merged.push_back(std::move(rows_[old++]));
        auto row = std::make_unique<Row>();
        row->cells = std::move(lines[i]);
        Count(row->cells, 1);
        Compute(*row);
        merged.push_back(std::move(row));
    }
    while (old < rows_.size())
        merged.push_back(std::move(rows_[old++]));
    rows_ = std::move(merged);
    // The new rows hold no earlier totals, so the fold may stop only below the last of them.
    Fold(rows.front(), rows.back() + 1);
}

std::vector<LineCells> OrderDocument::RemoveLines(const std::vector<std::size_t> &rows)
{
    std::vector<LineCells> removed;
    if (rows.empty())
        return removed;
    removed.reserve(rows.size());
    // Kept lines slide up over the gaps: removing rows 1 and 3 of five moves row 2 to 1 and row 4
    // to 2, and the order is cut to three.
    std::size_t kept = rows.front();
    std::size_t next = 0;  // the next of `rows`
    for (std::size_t i = rows.front(); i < rows_.size(); ++i) {
        if (next < rows.size() && rows[next] == i) {
            ++next;
            Count(rows_[i]->cells, -1);
            removed.push_back(std::move(rows_[i]->cells));
            continue;
        }
        rows_[kept++] = std::move(rows_[i]);
    }
    rows_.resize(kept);
    Fold(rows.front(), rows.front());
    return removed;
}

LineCells OrderDocument::EmptyLine() const
{
    LineCells cells;
    cells.otherCells.resize(otherCount_);
    return cells;
}

ChangedRows OrderDocument::Fold(std::size_t from, std::size_t settled)
{
    ChangedRows changed;
    // The first row starts from zero totals; a later one goes on from the totals kept through the
    // row above.
    orders::Totals totals = from > 0 ? rows_[from - 1]->through : orders::Totals{};
    orders::LineResult line;  // a line's result as the totals leave it; its room kept from line to line
    for (std::size_t i = from; i < rows_.size(); ++i) {
        Row &row = *rows_[i];
        line = row.computed;
        totals.Add(line);
        // Totals::Add may turn a good line into a failed one, which is why it works on a copy:
        // computed stays the result of the line alone, ready for a later fold with other totals.
        const bool failedHere = row.computed.Ok() && !line.Ok();
        // A row that failed before counts as changed too, so a failure that has gone is repainted.
        if (failedHere || row.failedByTotals) {
            changed.Add(i);
            row.failedByTotals = failedHere ? std::make_unique<orders::LineResult>(std::move(line)) : nullptr;
        }
        // Must be compared before through is overwritten. Equal totals at a settled row mean the
        // rows below would add up just as they did.
        const bool asBefore = i >= settled && SameTotals(totals, row.through);
        row.through = totals;
        if (asBefore)
            break;
    }
    return changed;
}

}  // namespace truba::order_window

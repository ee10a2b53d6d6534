#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orders/column.h"
#include "orders/order_file.h"
#include "orders/order_line.h"

namespace truba::order_window {

using orders::Column;

// A line's cells as the window keeps them: the input cells of the column
// table, and the cells of the file's other columns (a note, a number), kept
// to be written back.
struct LineCells {
    orders::OrderLine line;
    std::vector<std::string> otherCells;            // in the header's order of its other columns
    orders::Limit overLimit = orders::Limit::None;  // the line as read went past a limit of the reader
};

// A cell as the user gives it (typed, cleared, pasted): the line is then
// computed from what it shows, whatever limit it went past when read.
void SetTyped(LineCells &cells, Column column, std::string text);

// The rows whose shown result changed after an edit, first to last.
struct ChangedRows {
    std::size_t first = 0;
    std::size_t last = 0;  // inclusive
    bool any = false;

    void Add(std::size_t row);
};

// An order being edited: its header as read, its lines, each line's result
// and the totals, which equal the written file's: Totals::Add over the lines
// in order, as truba-calc sums them.
//
// A sum of extended numbers depends on its order, so the totals are a left to
// right fold: each line keeps the totals through it, and an edit folds again
// from its first line, stopping where the totals come out as before. Each
// step adds the kept result of a line (no line is computed again); a line
// the totals fail (past the order's limits) is known at its step.
class OrderDocument {
public:
    // A new order: the input columns without prices, no line.
    OrderDocument();

    // Reads an order file; false (and the document as it was) when its first
    // line names no column of an order.
    bool Read(std::string_view bytes);
    // The file truba-calc writes for the same lines: the header as read, with
    // the input columns it lacks that a line fills.
    std::string Write() const;

    std::size_t LineCount() const { return rows_.size(); }
    const LineCells &Cells(std::size_t row) const { return rows_[row]->cells; }
    const std::string &Cell(std::size_t row, Column column) const { return rows_[row]->cells.line.Of(column); }
    // What the line shows: its result, or the failure the totals gave it.
    const orders::LineResult &Result(std::size_t row) const;
    const orders::Totals &Totals() const;
    // The order has a price column: it writes the cost columns and totals.
    bool Priced() const;

    // Each edit computes the lines it changes and folds the totals once, from
    // the first of them; the answer is the rows whose results changed.
    ChangedRows SetCell(std::size_t row, Column column, std::string text);
    // New cells for some lines (rows ascending), as an edit or its undo gives them.
    ChangedRows SetLines(const std::vector<std::size_t> &rows, std::vector<LineCells> cells);
    // Lines put in, each at its row of the order they make (rows ascending);
    // in one pass over the order.
    void InsertLines(const std::vector<std::size_t> &rows, std::vector<LineCells> lines);
    // Lines taken out (rows ascending), their cells given back; in one pass.
    std::vector<LineCells> RemoveLines(const std::vector<std::size_t> &rows);

    // Empty cells for a new line of this order.
    LineCells EmptyLine() const;

private:
    struct Row {
        LineCells cells;
        orders::LineResult computed;                         // the line alone
        std::unique_ptr<orders::LineResult> failedByTotals;  // the line past the order's limits
        orders::Totals through;                              // the totals of the lines up to this one
    };

    void UseHeader(std::vector<std::string> header, const std::array<int, orders::kInputColumnCount> &places);
    void Compute(Row &row) const;
    void Count(const LineCells &cells, int sign);
    // Folds the totals from `from`. Rows from `settled` on hold the results
    // they had, so the fold stops at the first of them whose totals are as before.
    ChangedRows Fold(std::size_t from, std::size_t settled);
    std::vector<std::string> WrittenCells(const LineCells &cells, const std::vector<Column> &added) const;

    std::vector<std::string> header_;
    std::array<int, orders::kInputColumnCount> place_{};  // an input column's place in the header; -1: none
    std::vector<int> readAt_;     // for each header cell, the input column read there; -1: another column
    std::size_t otherCount_ = 0;  // the header's cells no input column reads
    // Lines whose input cell is not empty, by column: a column the header
    // lacks is written when a line fills it.
    std::array<std::size_t, orders::kInputColumnCount> filled_{};
    std::vector<std::unique_ptr<Row>> rows_;  // by pointer: a line put in or taken out moves pointers
    orders::Totals empty_;
};

}  // namespace truba::order_window

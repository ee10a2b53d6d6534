#pragma once

#include <QString>

#include <vector>

namespace truba::order_window {

// A block of cells as a spreadsheet copies and pastes it.
using CellRows = std::vector<std::vector<QString>>;

// Tab-separated text as Excel and LibreOffice Calc read it: a cell with a
// tab, a line break or a quote in quotes, its quotes doubled; a line break
// after each row.
QString TabSeparated(const CellRows &rows);

// The same block as an HTML table, for a spreadsheet that pastes cells from
// HTML; `numbers[c]` marks a column of numbers, written with their value in
// the attributes spreadsheets read (Excel's x:num; sdval and sdnum as
// LibreOffice Calc's own copy writes them) beside the shown text.
QString HtmlTable(const CellRows &rows, const std::vector<bool> &numbers, const QString &decimalSeparator);

// Tab-separated text from Excel (CRLF rows, quoted cells) or LibreOffice
// Calc (LF rows) as rows of cells; the line break after the last row ends
// it rather than starting an empty row.
CellRows ReadTabSeparated(const QString &text);

}  // namespace truba::order_window

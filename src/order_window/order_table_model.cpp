/*
 * Shows an order to Qt's item views and turns the user's edits into undo steps. An edit reads
 * document_, builds new cells and pushes a command on undo_; the push runs redo, which comes back
 * through ApplyLines, ApplyInsert or ApplyRemove. Those change the document, tell the views and
 * announce the totals, and undo takes the same way back. An edit made past the stack would leave
 * its commands with row numbers and cells that no longer fit the lines.
 */
#include "order_window/order_table_model.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QMimeData>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "order_window/order_commands.h"
#include "order_window/order_window_texts.h"
#include "orders/order_columns.h"
#include "orders/order_file.h"
#include "orders/order_texts.h"

namespace truba::order_window {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window shows numbers as the file writes them.
const std::string &DecimalSeparator()
{
    static const std::string separator = orders::WriteOptions{}.decimalSeparator;
    return separator;
}

// A cell at fault is tinted, its line marked in the error column.
const QColor kFaultTint(255, 224, 224);

// A total line an order file ends with, copied with its lines: no line.
bool IsTotalLine(const std::vector<QString> &cells)
{
    if (cells.empty())
        return false;
    const std::string first = cells.front().toStdString();
    return first == orders::kTotalKg || first == orders::kTotalTonnes || first == orders::kTotalCost ||
        first == orders::kTotalCostVat;
}

// Drops the '&' that marks a mnemonic letter in Qt action texts, since here the text names an undo
// step.
QString ActionName(WindowText text)
{
    return FromUtf8(TextOf(text)).remove(QLatin1Char('&'));
}

}  // namespace

bool IsOneBlock(const std::vector<std::size_t> &rows)
{
    // Holds for ascending rows without repeats: 3, 4, 5 gives 5 - 3 + 1 = 3, the count, while 3, 5
    // gives 3 against a count of 2.
    return rows.empty() || rows.back() - rows.front() + 1 == rows.size();
}

OrderTableModel::OrderTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , failureMark_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

int OrderTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(document_.LineCount());
}

int OrderTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(orders::kColumnCount);
}

QVariant OrderTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<Column>(index.column());
    // This may be a failure the totals gave the line, so a line that is fine alone can still be
    // marked here.
    const orders::LineResult &result = document_.Result(row);
    const bool atFault = result.failure && result.failure->column == column;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (orders::IsInput(column))
            return QString::fromStdString(document_.Cell(row, column));
        // Result columns have no stored text; it is made from the line's result on each request.
        return QString::fromStdString(orders::ResultText(column, result, DecimalSeparator()));
    case Qt::DecorationRole:
        if (column == Column::Error && !result.Ok())
            return failureMark_;
        break;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The message is offered on the error column and on the cell at fault, and screen readers
        // get the same words as the tooltip.
        if ((column == Column::Error || atFault) && !result.Ok())
            return QString::fromStdString(orders::MessageOf(result));
        break;
    case Qt::BackgroundRole:
        if (atFault)
            return QBrush(kFaultTint);
        break;
    case Qt::TextAlignmentRole:
        if (orders::IsNumber(orders::RowOf(column).form))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant OrderTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return FromUtf8(orders::ColumnName(static_cast<Column>(section)));
}

Qt::ItemFlags OrderTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return orders::IsInput(static_cast<Column>(index.column())) ? shown | Qt::ItemIsEditable : shown;
}

bool OrderTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const auto column = static_cast<Column>(index.column());
    if (!index.isValid() || role != Qt::EditRole || !orders::IsInput(column))
        return false;
    const auto row = static_cast<std::size_t>(index.row());
    std::string text = value.toString().toStdString();
    // Closing an editor without a change counts as accepted but leaves no empty step on the undo
    // stack.
    if (text == document_.Cell(row, column))
        return true;
    // The whole line is copied, since commands exchange whole lines and SetTyped also lifts the
    // reading limit.
    LineCells after = document_.Cells(row);
    SetTyped(after, column, std::move(text));
    std::vector<LineCells> cells;
    cells.push_back(std::move(after));
    PushLines({row}, std::move(cells), ActionName(WindowText::EditCell));
    return true;
}

QMimeData *OrderTableModel::mimeData(const QModelIndexList &cells) const
{
    auto *data = new QMimeData;
    if (cells.isEmpty())
        return data;
    // The copy is the smallest rectangle round the selection, with unselected cells left empty:
    // cells at row 2, column 1 and row 4, column 3 give three rows of three.
    int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
    for (const QModelIndex &cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    const auto width = static_cast<std::size_t>(right - left + 1);
    CellRows rows(static_cast<std::size_t>(bottom - top + 1), std::vector<QString>(width));
    for (const QModelIndex &cell : cells)
        rows[static_cast<std::size_t>(cell.row() - top)][static_cast<std::size_t>(cell.column() - left)] =
            cell.data().toString();
    // Number columns are told to the HTML table by their place in the copy, so the index is
    // shifted by the leftmost column.
    std::vector<bool> numbers(width);
    for (std::size_t i = 0; i < width; ++i)
        numbers[i] = orders::IsNumber(orders::RowOf(static_cast<Column>(left + static_cast<int>(i))).form);
    data->setText(TabSeparated(rows));
    data->setHtml(HtmlTable(rows, numbers, QString::fromStdString(DecimalSeparator())));
    return data;
}

void OrderTableModel::Paste(const CellRows &rows, const QModelIndex &at)
{
    if (rows.empty())
        return;
    // A header row: a cell naming an input column.
    std::vector<std::optional<Column>> columns;
    // One name of an input column makes the first row a header. Its other cells then go by name as
    // well, and a cell with an unknown name leaves its whole column out of the paste.
    bool header = false;
    for (const QString &cell : rows.front()) {
        std::optional<Column> column = orders::ColumnOfName(cell.toStdString());
        header = header || (column && orders::IsInput(*column));
        columns.push_back(column);
    }
    if (!header) {
        columns.clear();
        const std::size_t widest = std::max_element(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
            return a.size() < b.size();
        })->size();
        for (std::size_t i = 0; i < widest; ++i) {
            // Without a header, columns run on from the target cell: a widest row of 3 pasted at
            // column 2 fills 2, 3 and 4. An invalid target has column -1, raised to 0. Places past
            // the table's last column become empty options and are skipped below.
            const std::size_t column = static_cast<std::size_t>(std::max(at.column(), 0)) + i;
            columns.push_back(
                column < orders::kColumnCount ? std::optional(static_cast<Column>(column)) : std::nullopt);
        }
    }
    const std::size_t firstData = header ? 1 : 0;
    // With no target cell the paste goes under the last line, so its rows are all new.
    const std::size_t firstRow = at.isValid() ? static_cast<std::size_t>(at.row()) : document_.LineCount();
    std::vector<std::size_t> edited, added;
    std::vector<LineCells> editedCells, addedCells;
    std::size_t row = firstRow;
    for (std::size_t i = firstData; i < rows.size(); ++i) {
        // Skipped before row advances, so a total line in the middle leaves no gap in the order.
        if (IsTotalLine(rows[i]))
            continue;
        const bool exists = row < document_.LineCount();
        // An existing line starts from its present cells, so columns the paste does not cover keep
        // their text.
        LineCells cells = exists ? document_.Cells(row) : document_.EmptyLine();
        // Rows may be shorter than the widest one or than the header; cells they lack are left
        // alone. Result columns are passed over, which lets lines copied with their results be
        // pasted back.
        for (std::size_t c = 0; c < rows[i].size() && c < columns.size(); ++c)
            if (columns[c] && orders::IsInput(*columns[c]))
                SetTyped(cells, *columns[c], rows[i][c].toStdString());
        (exists ? edited : added).push_back(row);
        (exists ? editedCells : addedCells).push_back(std::move(cells));
        ++row;
    }
    if (edited.empty() && added.empty())
        return;
    // The parent command runs its children in the order they were made and undoes them in reverse,
    // so one undo takes back both the changed and the added lines.
    auto *step = new QUndoCommand(ActionName(WindowText::Paste));
    if (!edited.empty()) {
        std::vector<LineCells> before;
        // The old cells are taken now, before the push below changes them.
        for (std::size_t editedRow : edited)
            before.push_back(document_.Cells(editedRow));
        new SetLinesCommand(*this, std::move(edited), std::move(before), std::move(editedCells), {}, step);
    }
    // Added rows come after the last existing line and edits do not move lines, so their numbers
    // still hold when this child runs.
    if (!added.empty())
        new InsertLinesCommand(*this, std::move(added), std::move(addedCells), {}, step);
    undo_.push(step);
}

void OrderTableModel::Load(OrderDocument document)
{
    beginResetModel();
    document_ = std::move(document);
    endResetModel();
    // The old steps hold rows and cells of the order just replaced and must not be run on the new
    // one.
    undo_.clear();
    emit TotalsChanged();
}

void OrderTableModel::ClearCells(const QModelIndexList &cells)
{
    // The set sorts the rows and drops repeats, since a selection can name several cells of a row
    // in any order. A row whose selected input cells are already empty stays out, so clearing
    // nothing makes no undo step.
    std::set<std::size_t> rows;
    for (const QModelIndex &cell : cells)
        if (cell.isValid() && orders::IsInput(static_cast<Column>(cell.column())) &&
            !document_.Cell(static_cast<std::size_t>(cell.row()), static_cast<Column>(cell.column())).empty())
            rows.insert(static_cast<std::size_t>(cell.row()));
    if (rows.empty())
        return;
    std::vector<std::size_t> edited(rows.begin(), rows.end());
    std::vector<LineCells> after;
    after.reserve(edited.size());
    for (std::size_t row : edited)
        after.push_back(document_.Cells(row));
    for (const QModelIndex &cell : cells) {
        const auto column = static_cast<Column>(cell.column());
        if (!cell.isValid() || !orders::IsInput(column))
            continue;
        // Finds the row's copy in after, which runs parallel to edited: with rows 2 and 7 edited,
        // a cell in row 7 lands at offset 1. The binary search relies on the order the set gave.
        const auto place = std::lower_bound(edited.begin(), edited.end(), static_cast<std::size_t>(cell.row()));
        if (place == edited.end() || *place != static_cast<std::size_t>(cell.row()))
            continue;
        LineCells &line = after[static_cast<std::size_t>(place - edited.begin())];
        SetTyped(line, column, {});
    }
    PushLines(std::move(edited), std::move(after), ActionName(WindowText::ClearCells));
}

void OrderTableModel::InsertEmptyLine(int at)
{
    std::vector<LineCells> lines;
    lines.push_back(document_.EmptyLine());
    // A place below zero becomes the top and one past the end becomes the end, where the step is
    // named as adding rather than inserting.
    const auto row = static_cast<std::size_t>(std::clamp(at, 0, rowCount()));
    const WindowText name = row == document_.LineCount() ? WindowText::AddLine : WindowText::InsertLine;
    undo_.push(new InsertLinesCommand(*this, {row}, std::move(lines), ActionName(name)));
}

void OrderTableModel::DuplicateLines(std::vector<std::size_t> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;
    // The copies, in their order, right under the last line copied.
    std::vector<std::size_t> places;
    std::vector<LineCells> copies;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Copying rows 1, 3 and 4 gives places 5, 6 and 7: each copy's row in the finished order,
        // as InsertLines expects.
        places.push_back(rows.back() + 1 + i);
        copies.push_back(document_.Cells(rows[i]));
    }
    undo_.push(
        new InsertLinesCommand(*this, std::move(places), std::move(copies), ActionName(WindowText::DuplicateLines)));
}

void OrderTableModel::RemoveLines(std::vector<std::size_t> rows)
{
    // Selections come in any order and may repeat a row; the block test and the one-pass removal
    // both need ascending rows without repeats.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;
    undo_.push(new RemoveLinesCommand(*this, std::move(rows), ActionName(WindowText::DeleteLines)));
}

void OrderTableModel::PushLines(std::vector<std::size_t> rows, std::vector<LineCells> after, const QString &name)
{
    // Must be read before the push, which applies the new cells at once.
    std::vector<LineCells> before;
    before.reserve(rows.size());
    for (std::size_t row : rows)
        before.push_back(document_.Cells(row));
    undo_.push(new SetLinesCommand(*this, std::move(rows), std::move(before), std::move(after), name));
}

void OrderTableModel::RowsChanged(const ChangedRows &changed)
{
    // The signal covers the full width, because one typed cell can change the results and the
    // error mark of its line. Totals are announced even with no row to repaint, as when the last
    // lines are removed.
    if (changed.any)
        emit dataChanged(
            index(static_cast<int>(changed.first), 0), index(static_cast<int>(changed.last), columnCount() - 1));
    emit TotalsChanged();
}

void OrderTableModel::ApplyLines(const std::vector<std::size_t> &rows, std::vector<LineCells> cells)
{
    RowsChanged(document_.SetLines(rows, std::move(cells)));
}

void OrderTableModel::ApplyInsert(const std::vector<std::size_t> &rows, std::vector<LineCells> lines)
{
    if (rows.empty())
        return;
    // One block keeps the view's place; lines here and there reset it once.
    const bool block = IsOneBlock(rows);
    // Qt needs the begin call while the model still has its old row count. For one block the first
    // new row is also the place where the lines go in, so the finished order's numbers serve as
    // they are.
    if (block)
        beginInsertRows({}, static_cast<int>(rows.front()), static_cast<int>(rows.back()));
    else
        beginResetModel();
    document_.InsertLines(rows, std::move(lines));
    if (block)
        endInsertRows();
    else
        endResetModel();
    // Lines under the new ones may now fail on the order's limits.
    RowsChanged({rows.front(), document_.LineCount() - 1, document_.LineCount() > 0});
}

std::vector<LineCells> OrderTableModel::ApplyRemove(const std::vector<std::size_t> &rows)
{
    if (rows.empty())
        return {};
    const bool block = IsOneBlock(rows);
    if (block)
        beginRemoveRows({}, static_cast<int>(rows.front()), static_cast<int>(rows.back()));
    else
        beginResetModel();
    // The cells come back in row order, matching the rows the command keeps, so its undo can hand
    // both straight to ApplyInsert.
    std::vector<LineCells> removed = document_.RemoveLines(rows);
    if (block)
        endRemoveRows();
    else
        endResetModel();
    // Lines that moved up may gain or lose a failure from the totals. Removing row 1 of five
    // repaints 1 to 3; removing 3 and 4 leaves nothing below, and checking first keeps an emptied
    // order from computing 0 - 1.
    const bool any = rows.front() < document_.LineCount();
    RowsChanged({rows.front(), any ? document_.LineCount() - 1 : 0, any});
    return removed;
}

}  // namespace truba::order_window

#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QModelIndexList>
#include <QUndoStack>

#include <cstddef>
#include <vector>

#include "order_window/order_document.h"
#include "order_window/table_clipboard.h"

namespace truba::order_window {

// The order as a table: one row per line, one column per row of the column
// table (orders::kColumns), the input columns editable. Every change goes
// through the undo stack; each recomputes only the lines it changes.
class OrderTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit OrderTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An input cell typed: one undoable step, none when the text is the same.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The cells' block around `cells` as tab-separated text and an HTML table.
    QMimeData *mimeData(const QModelIndexList &cells) const override;

    const OrderDocument &Document() const { return document_; }
    QUndoStack &UndoStack() { return undo_; }

    // Another order in place of this one, its history dropped.
    void Load(OrderDocument document);

    // Undoable steps, each one step however many cells or lines it takes.
    void ClearCells(const QModelIndexList &cells);
    void InsertEmptyLine(int at);
    void DuplicateLines(std::vector<std::size_t> rows);
    void RemoveLines(std::vector<std::size_t> rows);
    // Rows of cells from a spreadsheet, from the line of `at` on (lines
    // added past the last): with a header row, each column where its name
    // says, as the file's reader finds it; without, in the table's order
    // from the column of `at`. Cells that fall on a result are left out.
    void Paste(const CellRows &rows, const QModelIndex &at);

    // What the steps do and undo.
    void ApplyLines(const std::vector<std::size_t> &rows, std::vector<LineCells> cells);
    void ApplyInsert(const std::vector<std::size_t> &rows, std::vector<LineCells> lines);
    std::vector<LineCells> ApplyRemove(const std::vector<std::size_t> &rows);

signals:
    void TotalsChanged();

private:
    void PushLines(std::vector<std::size_t> rows, std::vector<LineCells> after, const QString &name);
    void RowsChanged(const ChangedRows &changed);

    OrderDocument document_;
    QUndoStack undo_;
    QIcon failureMark_;
};

// Rows given as a block: from the first, one after another.
bool IsOneBlock(const std::vector<std::size_t> &rows);

}  // namespace truba::order_window

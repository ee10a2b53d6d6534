#pragma once

#include <QTableView>

#include <cstddef>
#include <vector>

namespace truba::order_window {

// The order's table with a spreadsheet's keys: typing starts editing, F2
// edits, Enter moves down (also out of an edit), Tab moves right, Delete
// clears the selected cells.
class OrderTableView final : public QTableView {
    Q_OBJECT

public:
    explicit OrderTableView(QWidget *parent = nullptr);

    // The lines the selection touches, or the current line; ascending.
    std::vector<std::size_t> SelectedLines() const;
    bool Editing() const { return state() == EditingState; }
    // The cell being edited takes its text and the edit ends, as before a save.
    void CommitEdit();

signals:
    void ClearRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void MoveDown();
};

}  // namespace truba::order_window

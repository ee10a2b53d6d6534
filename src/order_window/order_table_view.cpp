/*
 * Gives a QTableView the keys of a spreadsheet. Outside an edit, keyPressEvent takes plain Enter
 * and Delete for itself: Enter steps down, while Delete only emits ClearRequested and leaves the
 * clearing to whoever is connected. Inside an edit, Enter arrives at closeEditor as the delegate's
 * hint and ends in the same MoveDown. CommitEdit ends an edit from outside, for callers about to
 * read or change the order.
 */
#include "order_window/order_table_view.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <set>

#include "order_window/choice_delegate.h"
#include "widgets/window_controls.h"

namespace truba::order_window {

OrderTableView::OrderTableView(QWidget *parent)
    : QTableView(parent)
{
    // The view does not own its delegate; having the view as parent is what deletes it.
    setItemDelegate(new ChoiceDelegate(this));
    setEditTriggers(
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

std::vector<std::size_t> OrderTableView::SelectedLines() const
{
    // The set drops repeats and sorts: cells in rows 4, 2 and 2 give {2, 4}, so callers may take
    // front() and back() as the lowest and highest line.
    std::set<std::size_t> rows;
    for (const QModelIndex &cell : selectionModel()->selectedIndexes())
        rows.insert(static_cast<std::size_t>(cell.row()));
    if (rows.empty() && currentIndex().isValid())
        rows.insert(static_cast<std::size_t>(currentIndex().row()));
    return {rows.begin(), rows.end()};
}

void OrderTableView::MoveDown()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.row() + 1 >= model()->rowCount())
        return;
    selectionModel()->setCurrentIndex(
        model()->index(current.row() + 1, current.column()), QItemSelectionModel::ClearAndSelect);
}

void OrderTableView::keyPressEvent(QKeyEvent *event)
{
    if (state() != EditingState) {
        if (widgets::IsPlainEnter(event)) {
            MoveDown();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            emit ClearRequested();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void OrderTableView::CommitEdit()
{
    if (!Editing())
        return;
    // The focus may sit on a child inside the editor, so the walk climbs to the widget placed
    // directly on the viewport, the one the view knows as its editor.
    QWidget *editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    // Commit comes first: closing the editor gives it up, and its text with it.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool OrderTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // F2 and a double click edit the text from its end, as a spreadsheet
    // does; a typed key has replaced it.
    if (trigger == EditKeyPressed || trigger == DoubleClicked) {
        QWidget *editor = QApplication::focusWidget();
        if (auto *list = qobject_cast<QComboBox *>(editor))
            editor = list->lineEdit();
        if (auto *field = qobject_cast<QLineEdit *>(editor))
            field->end(false);
    }
    return true;
}

void OrderTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter ends an edit with the model's cache submitted: then down, as in a spreadsheet.
    const bool down = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, down ? QAbstractItemDelegate::NoHint : hint);
    if (down)
        MoveDown();
}

}  // namespace truba::order_window

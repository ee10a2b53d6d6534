/*
 * Keeps each edit of the order table as an undo step holding row numbers and cells, applied
 * through the model's Apply methods in both directions. QUndoStack runs redo when a command is
 * pushed, so the push itself makes the edit. Row numbers stay right because the stack undoes and
 * redoes in order, so a step meets the lines it was made for.
 */
#include "order_window/order_commands.h"

#include <utility>

#include "order_window/order_table_model.h"

namespace truba::order_window {

SetLinesCommand::SetLinesCommand(OrderTableModel &model, std::vector<std::size_t> rows, std::vector<LineCells> before,
    std::vector<LineCells> after, const QString &name, QUndoCommand *parent)
    : QUndoCommand(name, parent)
    , model_(model)
    , rows_(std::move(rows))
    , before_(std::move(before))
    , after_(std::move(after))
{
}

void SetLinesCommand::redo()
{
    model_.ApplyLines(rows_, after_);
}

void SetLinesCommand::undo()
{
    model_.ApplyLines(rows_, before_);
}

InsertLinesCommand::InsertLinesCommand(OrderTableModel &model, std::vector<std::size_t> rows,
    std::vector<LineCells> lines, const QString &name, QUndoCommand *parent)
    : QUndoCommand(name, parent)
    , model_(model)
    , rows_(std::move(rows))
    , lines_(std::move(lines))
{
}

void InsertLinesCommand::redo()
{
    // The cells move into the model and come back from undo, so the command holds them only while
    // undone.
    model_.ApplyInsert(rows_, std::move(lines_));
    lines_.clear();
}

void InsertLinesCommand::undo()
{
    lines_ = model_.ApplyRemove(rows_);
}

RemoveLinesCommand::RemoveLinesCommand(OrderTableModel &model, std::vector<std::size_t> rows, const QString &name)
    : QUndoCommand(name)
    , model_(model)
    , rows_(std::move(rows))
{
}

void RemoveLinesCommand::redo()
{
    removed_ = model_.ApplyRemove(rows_);
}

void RemoveLinesCommand::undo()
{
    model_.ApplyInsert(rows_, std::move(removed_));
    removed_.clear();
}

}  // namespace truba::order_window

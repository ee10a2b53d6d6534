#pragma once

#include <QUndoCommand>

#include <cstddef>
#include <vector>

#include "order_window/order_document.h"

namespace truba::order_window {

class OrderTableModel;

// New cells for some lines: a typed cell, cells cleared.
class SetLinesCommand final : public QUndoCommand {
public:
    SetLinesCommand(OrderTableModel &model, std::vector<std::size_t> rows, std::vector<LineCells> before,
        std::vector<LineCells> after, const QString &name, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    OrderTableModel &model_;
    std::vector<std::size_t> rows_;
    std::vector<LineCells> before_, after_;
};

// Lines put in, each at its row: new, inserted or duplicated lines.
class InsertLinesCommand final : public QUndoCommand {
public:
    InsertLinesCommand(OrderTableModel &model, std::vector<std::size_t> rows, std::vector<LineCells> lines,
        const QString &name, QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    OrderTableModel &model_;
    std::vector<std::size_t> rows_;
    std::vector<LineCells> lines_;
};

// Lines taken out; the undo puts them back where they were.
class RemoveLinesCommand final : public QUndoCommand {
public:
    RemoveLinesCommand(OrderTableModel &model, std::vector<std::size_t> rows, const QString &name);
    void redo() override;
    void undo() override;

private:
    OrderTableModel &model_;
    std::vector<std::size_t> rows_;
    std::vector<LineCells> removed_;
};

}  // namespace truba::order_window

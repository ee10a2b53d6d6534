#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QString>

#include "order_window/order_table_model.h"
#include "order_window/order_table_view.h"

namespace truba::order_window {

// The order window: the order as a table, its totals always in sight, and
// its file, which it never harms: a save writes a temporary file beside it
// and renames it into place.
class OrderWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit OrderWindow(QWidget *parent = nullptr);

    OrderTableModel &Model() { return model_; }
    OrderTableView &Table() { return *table_; }
    QLabel &TotalsLabel() { return *totals_; }
    const QString &FilePath() const { return path_; }

    // The file steps without their file dialogs; each answers whether it was
    // done. Opening first asks about unsaved changes.
    bool OpenFile(const QString &path);
    bool SaveTo(const QString &path);
    bool Save();
    void NewOrder();
    // Unsaved changes: asks to save, discard or cancel; true to go on.
    bool MayDropChanges();

    QAction *newAction, *openAction, *saveAction, *saveAsAction, *quitAction;
    QAction *undoAction, *redoAction, *copyAction, *pasteAction;
    QAction *addLineAction, *insertLineAction, *duplicateLinesAction, *deleteLinesAction, *clearCellsAction;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void ConnectHandlers();
    void ShowTotals();
    void ShowTitle();
    bool AskPathAndSave();
    void AskPathAndOpen();
    bool Load(const QString &path);  // without asking about unsaved changes
    void GoToLine(std::size_t row);

    OrderTableModel model_;
    OrderTableView *table_;
    QLabel *totals_;
    QString path_;  // empty: a new order, not yet saved
};

}  // namespace truba::order_window

/*
 * Ties the order table, the model's undo stack and the order's file together in one window. Menus,
 * toolbar and shortcuts share the same actions; a cell still open is committed before an editing
 * action runs, and the model answers through TotalsChanged and the stack's signals. The stack's
 * clean state is the record of unsaved changes: SaveTo sets it, the title's mark shows it and
 * MayDropChanges asks by it. New, open, drop and close pass that question first, while Load and
 * NewOrder replace the order without asking.
 */
#include "order_window/order_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "order_window/choice_delegate.h"
#include "order_window/order_files.h"
#include "order_window/order_window_texts.h"
#include "orders/order_texts.h"

namespace truba::order_window {

namespace {

QString Text(WindowText text)
{
    // The view carries its own length, so the conversion needs no terminating zero.
    const std::string_view words = TextOf(text);
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The file a drop brings, if it brings one local file.
QString DroppedFile(const QMimeData *data)
{
    // Missing data, two files at once or a web link all give an empty path, which both drag
    // handlers take as "not for us".
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

OrderWindow::OrderWindow(QWidget *parent)
    : QMainWindow(parent)
    , model_(this)
    , table_(new OrderTableView(this))
    , totals_(new QLabel(this))
{
    // The model goes in before the widths are set: the header has no sections to resize until it
    // knows the model's columns.
    table_->setModel(&model_);
    // Each column as wide as its heading, from the heading alone: measuring
    // the cells would read every line of a long order.
    QHeaderView *headings = table_->horizontalHeader();
    for (int column = 0; column < model_.columnCount(); ++column) {
        // Say a heading is 60 pixels wide and its longest choice 70: max(60, 70 + 20) is 90, and
        // the margin of 16 makes the column 106.
        int width = headings->fontMetrics().horizontalAdvance(model_.headerData(column, Qt::Horizontal).toString());
        // A drop-down column fits its longest name and the arrow.
        for (const QString &choice : ChoicesOf(column))
            width = std::max(width, table_->fontMetrics().horizontalAdvance(choice) + 20);
        headings->resizeSection(column, width + 16);
    }
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    headings->setStretchLastSection(true);  // the message of a failed line
    table_->setAccessibleName(Text(WindowText::TableName));
    totals_->setAccessibleName(Text(WindowText::TotalsName));
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow setTextInteractionFlags, which changes the label's focus policy itself and would
    // undo this one.
    totals_->setFocusPolicy(Qt::TabFocus);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_, 1);
    layout->addWidget(totals_);
    totals_->setContentsMargins(6, 3, 6, 3);
    setCentralWidget(central);
    setAcceptDrops(true);

    // The order matters: CreateMenus and ConnectHandlers use the action pointers that
    // CreateActions fills in, and these hold nothing usable before it.
    CreateActions();
    CreateMenus();
    ConnectHandlers();
    ShowTotals();
    ShowTitle();
    resize(1100, 500);
}

void OrderWindow::CreateActions()
{
    // The window is the parent and so owns each action; addAction also ties the shortcut to the
    // window itself, not just to a menu or toolbar showing the action.
    const auto make = [this](WindowText text, const QList<QKeySequence> &keys) {
        auto *action = new QAction(Text(text), this);
        action->setShortcuts(keys);
        // The table has the focus most of the time; its keys must reach the window's actions.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    newAction = make(WindowText::New, {QKeySequence::New});
    openAction = make(WindowText::Open, {QKeySequence::Open});
    saveAction = make(WindowText::Save, {QKeySequence::Save});
    saveAsAction = make(WindowText::SaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    quitAction = make(WindowText::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    undoAction = make(WindowText::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redoAction =
        make(WindowText::Redo, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    copyAction = make(WindowText::Copy, {QKeySequence::Copy});
    pasteAction = make(WindowText::Paste, {QKeySequence::Paste});
    addLineAction = make(WindowText::AddLine, {QKeySequence(Qt::CTRL | Qt::Key_Return)});
    // The second sequence serves keyboards where plus is typed as Shift with the equals key.
    insertLineAction = make(WindowText::InsertLine,
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)});
    duplicateLinesAction = make(WindowText::DuplicateLines, {QKeySequence(Qt::CTRL | Qt::Key_D)});
    deleteLinesAction = make(WindowText::DeleteLines, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    // No shortcut here: the Delete key comes through the table's ClearRequested, which
    // ConnectHandlers joins to the same handler.
    clearCellsAction = make(WindowText::ClearCells, {});
    // The stack's signals tell only of changes, so the state of an empty history has to be set by
    // hand.
    undoAction->setEnabled(false);
    redoAction->setEnabled(false);
}

void OrderWindow::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(Text(WindowText::FileMenu));
    file->addActions({newAction, openAction, saveAction, saveAsAction});
    file->addSeparator();
    file->addAction(quitAction);
    QMenu *edit = menuBar()->addMenu(Text(WindowText::EditMenu));
    edit->addActions({undoAction, redoAction});
    edit->addSeparator();
    edit->addActions({copyAction, pasteAction});
    edit->addSeparator();
    edit->addActions({addLineAction, insertLineAction, duplicateLinesAction, deleteLinesAction, clearCellsAction});
    // The "&" marks a menu's access key and would show up as a plain character in the toolbar's
    // title.
    QToolBar *tools = addToolBar(Text(WindowText::EditMenu).remove(QLatin1Char('&')));
    tools->setObjectName(QStringLiteral("editTools"));
    tools->addActions({newAction, openAction, saveAction});
    tools->addSeparator();
    tools->addActions({undoAction, redoAction});
    tools->addSeparator();
    tools->addActions({addLineAction, insertLineAction, duplicateLinesAction, deleteLinesAction});
}

void OrderWindow::ConnectHandlers()
{
    QUndoStack &undo = model_.UndoStack();
    connect(newAction, &QAction::triggered, this, [this] {
        if (MayDropChanges())
            NewOrder();
    });
    connect(openAction, &QAction::triggered, this, &OrderWindow::AskPathAndOpen);
    connect(saveAction, &QAction::triggered, this, &OrderWindow::Save);
    connect(saveAsAction, &QAction::triggered, this, &OrderWindow::AskPathAndSave);
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    // A toolbar button leaves the cell being typed open: its text is a step first.
    for (QAction *action : {undoAction, redoAction, pasteAction, addLineAction, insertLineAction, duplicateLinesAction,
             deleteLinesAction, clearCellsAction})
        connect(action, &QAction::triggered, table_, &OrderTableView::CommitEdit);
    // Slots run in the order they were connected, so CommitEdit above goes before these and before
    // the handlers below. Connected earlier, undo would take back the previous step while the
    // typed text was still in its editor.
    connect(undoAction, &QAction::triggered, &undo, &QUndoStack::undo);
    connect(redoAction, &QAction::triggered, &undo, &QUndoStack::redo);
    connect(&undo, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(&undo, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    // With a step named "X" the action reads as its own text, a colon and "X"; an empty name means
    // there is nothing to undo and restores the bare text.
    connect(&undo, &QUndoStack::undoTextChanged, this, [this](const QString &step) {
        undoAction->setText(step.isEmpty() ? Text(WindowText::Undo) : Text(WindowText::Undo) + ": " + step);
    });
    connect(&undo, &QUndoStack::redoTextChanged, this, [this](const QString &step) {
        redoAction->setText(step.isEmpty() ? Text(WindowText::Redo) : Text(WindowText::Redo) + ": " + step);
    });
    connect(&undo, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    connect(&model_, &OrderTableModel::TotalsChanged, this, &OrderWindow::ShowTotals);

    connect(addLineAction, &QAction::triggered, this, [this] {
        // The row count is read anew after the insert: with 3 lines the new one goes in at 3, and
        // rowCount() - 1 is then 3 as well.
        model_.InsertEmptyLine(model_.rowCount());
        GoToLine(static_cast<std::size_t>(model_.rowCount() - 1));
    });
    connect(insertLineAction, &QAction::triggered, this, [this] {
        // Kept as a number before the insert, since the current cell may move when a row goes in
        // above it. Without a current cell the line goes to the top.
        const int at = table_->currentIndex().isValid() ? table_->currentIndex().row() : 0;
        model_.InsertEmptyLine(at);
        GoToLine(static_cast<std::size_t>(at));
    });
    connect(duplicateLinesAction, &QAction::triggered, this, [this] {
        const std::vector<std::size_t> rows = table_->SelectedLines();
        model_.DuplicateLines(rows);
        // SelectedLines is ascending, so back() is the lowest line on screen: for rows 2 and 3 the
        // cursor goes to row 4.
        if (!rows.empty())
            GoToLine(rows.back() + 1);
    });
    connect(deleteLinesAction, &QAction::triggered, this, [this] {
        const std::vector<std::size_t> rows = table_->SelectedLines();
        model_.RemoveLines(rows);
        // Stays at the place of the first removed line, or on the last line left. Removing rows 3
        // and 4 of 5 leaves 3 lines, and min(3, 2) gives row 2. The count must be read after the
        // removal, and with no lines left there is nowhere to go.
        if (!rows.empty() && model_.rowCount() > 0)
            GoToLine(std::min(rows.front(), static_cast<std::size_t>(model_.rowCount() - 1)));
    });
    connect(copyAction, &QAction::triggered, this, [this] {
        const QModelIndexList cells = table_->selectionModel()->selectedIndexes();
        // With nothing selected the clipboard keeps what it had. Otherwise it takes ownership of
        // the new QMimeData, so nothing here deletes it.
        if (!cells.isEmpty())
            QGuiApplication::clipboard()->setMimeData(model_.mimeData(cells));
    });
    connect(pasteAction, &QAction::triggered, this, [this] {
        const QModelIndex at = table_->currentIndex();
        const CellRows rows = ReadTabSeparated(QGuiApplication::clipboard()->text());
        model_.Paste(rows, at);
        if (!rows.empty())
            GoToLine(at.isValid() ? static_cast<std::size_t>(at.row()) : 0);
    });
    // One handler for the menu's action and the table's Delete key, so both make the same undoable
    // step.
    const auto clear = [this] { model_.ClearCells(table_->selectionModel()->selectedIndexes()); };
    connect(clearCellsAction, &QAction::triggered, this, clear);
    connect(table_, &OrderTableView::ClearRequested, this, clear);
}

void OrderWindow::GoToLine(std::size_t row)
{
    // Also catches a row of -1 from an empty table: cast to std::size_t it becomes the largest
    // value and fails this check.
    if (row >= static_cast<std::size_t>(model_.rowCount()))
        return;
    const int column = table_->currentIndex().isValid() ? table_->currentIndex().column() : 0;
    // Not setCurrentIndex: the Ctrl of the action's shortcut, still held,
    // would add the cell to the selection.
    table_->selectionModel()->setCurrentIndex(
        model_.index(static_cast<int>(row), column), QItemSelectionModel::ClearAndSelect);
    // After a click on the toolbar or in a menu, typing goes on in the table.
    table_->setFocus();
}

void OrderWindow::ShowTotals()
{
    const OrderDocument &order = model_.Document();
    const orders::Totals &totals = order.Totals();
    // A const reference to a member of a temporary keeps the whole temporary alive, so the
    // separator stays valid to the end of the function.
    const std::string &point = orders::WriteOptions{}.decimalSeparator;
    const QString gap = QStringLiteral("    ");
    QString text = FromUtf8(orders::kTotalKg) + ": " + QString::fromStdString(totals.KgText(point)) + gap +
        FromUtf8(orders::kTotalTonnes) + ": " + QString::fromStdString(totals.TonnesText(point));
    // The two cost totals appear only for a priced order; the weights and the line counts are
    // there for any order.
    if (order.Priced())
        text += gap + FromUtf8(orders::kTotalCost) + ": " + QString::fromStdString(totals.CostText(point)) + gap +
            FromUtf8(orders::kTotalCostVat) + ": " + QString::fromStdString(totals.CostVatText(point));
    // Each arg fills the lowest marker left, so the line count must come first for %1 and the
    // failed lines second for %2.
    text += gap + Text(WindowText::LineCounts).arg(order.LineCount()).arg(totals.failed);
    totals_->setText(text);
}

void OrderWindow::ShowTitle()
{
    const QString name = path_.isEmpty() ? Text(WindowText::Untitled) : QFileInfo(path_).fileName();
    // Qt shows its mark for a modified window in place of "[*]", so the title must hold it before
    // setWindowModified is called.
    setWindowTitle(name + QStringLiteral("[*] — ") + Text(WindowText::ProgramName));
    setWindowModified(!model_.UndoStack().isClean());
}

bool OrderWindow::MayDropChanges()
{
    // Text still in an editor is not on the undo stack yet; without this the stack could look
    // clean and the text be lost unasked.
    table_->CommitEdit();
    if (model_.UndoStack().isClean())
        return true;
    const QString name = path_.isEmpty() ? Text(WindowText::Untitled) : QFileInfo(path_).fileName();
    QMessageBox question(QMessageBox::Question, Text(WindowText::ProgramName), Text(WindowText::SaveQuestion).arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setDefaultButton(QMessageBox::Save);
    // The answers in the window's words, whatever language Qt's own would speak.
    question.button(QMessageBox::Save)->setText(Text(WindowText::SaveAnswer));
    question.button(QMessageBox::Discard)->setText(Text(WindowText::DiscardAnswer));
    question.button(QMessageBox::Cancel)->setText(Text(WindowText::CancelAnswer));
    const int answer = question.exec();
    if (answer == QMessageBox::Save)
        return Save();
    return answer == QMessageBox::Discard;
}

// Does not ask about unsaved changes: the caller does that first, as newAction's handler does
// through MayDropChanges.
void OrderWindow::NewOrder()
{
    model_.Load(OrderDocument());
    path_.clear();
    ShowTitle();
}

bool OrderWindow::OpenFile(const QString &path)
{
    return MayDropChanges() && Load(path);
}

bool OrderWindow::Load(const QString &path)
{
    ReadAnswer answer = ReadOrderFile(path);
    // The file is read in full before anything is replaced, so on failure the order, its history
    // and its path stay as they were.
    if (!answer.order) {
        // Both values go into one arg call: with two chained calls, a "%2" in a file name would be
        // taken for the place of the error.
        QMessageBox::warning(this, Text(WindowText::ProgramName),
            Text(WindowText::OpenFailed).arg(QFileInfo(path).fileName(), answer.error));
        return false;
    }
    model_.Load(std::move(*answer.order));
    path_ = path;
    ShowTitle();
    if (model_.rowCount() > 0)
        GoToLine(0);
    return true;
}

bool OrderWindow::SaveTo(const QString &path)
{
    // A cell still being typed is part of what the user saves.
    table_->CommitEdit();
    const QString error = WriteOrderFile(path, model_.Document());
    if (!error.isEmpty()) {
        QMessageBox::critical(
            this, Text(WindowText::ProgramName), Text(WindowText::SaveFailed).arg(QFileInfo(path).fileName(), error));
        return false;
    }
    // Reached only after a successful write. A failed "save as" therefore keeps the old path, and
    // the changes still count as unsaved.
    path_ = path;
    model_.UndoStack().setClean();
    ShowTitle();
    return true;
}

bool OrderWindow::Save()
{
    return path_.isEmpty() ? AskPathAndSave() : SaveTo(path_);
}

bool OrderWindow::AskPathAndSave()
{
    const QString path = QFileDialog::getSaveFileName(
        this, Text(WindowText::SaveAs).remove(QLatin1Char('&')), path_, Text(WindowText::FileFilter));
    // An empty path means the dialog was cancelled; it answers false, which MayDropChanges in turn
    // takes as "do not go on".
    return !path.isEmpty() && SaveTo(path);
}

void OrderWindow::AskPathAndOpen()
{
    // The question comes before the dialog, so the path goes to Load and not to OpenFile, which
    // would ask again. Discarding here changes nothing by itself: if the dialog is then cancelled,
    // the order and its steps are still there.
    if (!MayDropChanges())
        return;
    const QString path = QFileDialog::getOpenFileName(
        this, Text(WindowText::Open).remove(QLatin1Char('&')), QFileInfo(path_).path(), Text(WindowText::FileFilter));
    if (!path.isEmpty())
        Load(path);
}

void OrderWindow::closeEvent(QCloseEvent *event)
{
    // quitAction ends here too, through close(). Ignoring the event keeps the window open.
    if (MayDropChanges())
        event->accept();
    else
        event->ignore();
}

void OrderWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag not accepted here never reaches dropEvent.
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void OrderWindow::dropEvent(QDropEvent *event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    OpenFile(path);
}

}  // namespace truba::order_window

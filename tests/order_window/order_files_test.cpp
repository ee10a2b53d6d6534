// The order window's files: the bytes truba-calc writes, nothing lost, the
// unsaved-changes question, and a failed save that leaves the old file.
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <csignal>
#include <string>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "order_window_fixture.h"

namespace {

using OrderFilesTest = OrderWindowTest;

TEST_F(OrderFilesTest, SavesTheBytesTrubaCalcWritesAndKeepsWhatTheTableDoesNotShow)
{
    // Windows-1251 with a number and a note column and a failing line.
    const QString input = SourceFile("tests/data/order_excel.csv");
    ASSERT_TRUE(w().OpenFile(input));
    EXPECT_EQ(model().rowCount(), 10);
    EXPECT_EQ(Cell(6, Column::Error), QStringLiteral("Стенка, мм: Стенка не может быть больше половины диаметра !"));
    EXPECT_TRUE(w().windowTitle().startsWith(QStringLiteral("order_excel.csv")));
    EXPECT_FALSE(w().isWindowModified());
    EXPECT_TRUE(w().TotalsLabel().text().contains(QStringLiteral("Итого, кг: 2001")));
    EXPECT_TRUE(w().TotalsLabel().text().contains(QStringLiteral("Итого, т: 2,001")));

    const QString saved = FolderFile("заказ.csv");
    ASSERT_TRUE(w().SaveTo(saved));
    EXPECT_EQ(FileBytes(saved), TrubaCalcBytes(input));
    // The line above compares with truba-calc's own output for the same input, this one with the
    // committed file, so a change that reaches both the window and truba-calc still fails.
    EXPECT_EQ(FileBytes(saved), FileBytes(SourceFile("tests/data/order_excel_computed.csv")));
    EXPECT_TRUE(w().windowTitle().startsWith(QStringLiteral("заказ.csv")));

    // Opened again and saved: the same bytes, the results made once.
    ASSERT_TRUE(w().OpenFile(saved));
    ASSERT_TRUE(w().Save());
    EXPECT_EQ(FileBytes(saved), FileBytes(SourceFile("tests/data/order_excel_computed.csv")));
}

TEST_F(OrderFilesTest, AnEditShowsTheUnsavedMarkAndSavingClearsIt)
{
    // The test saves over its file, so it works on a copy in its own folder and leaves the example
    // as it is.
    const QString path = FolderFile("a.csv");
    WriteFile(path, FileBytes(SourceFile("docs/examples/priced_order.csv")));
    ASSERT_TRUE(w().OpenFile(path));
    EXPECT_TRUE(w().TotalsLabel().text().contains(QStringLiteral("Итого, руб: ")));
    ASSERT_TRUE(model().setData(model().index(0, static_cast<int>(Column::Pieces)), QStringLiteral("30")));
    EXPECT_TRUE(w().isWindowModified());
    ASSERT_TRUE(w().Save());
    EXPECT_FALSE(w().isWindowModified());
    // The expected bytes are made from the file just saved: truba-calc run on it must change
    // nothing.
    EXPECT_EQ(FileBytes(path), TrubaCalcBytes(path));
    // Undone past the save, the order differs from its file again.
    model().UndoStack().undo();
    EXPECT_TRUE(w().isWindowModified());
}

// A cell still being typed when the order is saved or closed is saved too.
TEST_F(OrderFilesTest, ACellBeingTypedIsSaved)
{
    const QString path = FolderFile("a.csv");
    WriteFile(path, FileBytes(SourceFile("docs/examples/order.csv")));
    ASSERT_TRUE(w().OpenFile(path));
    GoTo(0, Column::Pieces);
    Type(QStringLiteral("77"));
    // The 77 must still be in the open editor when Ctrl+S arrives, or the test would not show that
    // saving takes the typed text into the order first.
    ASSERT_TRUE(Editing());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Cell(0, Column::Pieces), QStringLiteral("77"));
    EXPECT_FALSE(w().isWindowModified());
    // The separators on both sides make this a whole cell, not a 77 inside a longer number.
    EXPECT_NE(FileBytes(path).find(";77;"), std::string::npos);

    GoTo(0, Column::Pieces);
    Type(QStringLiteral("78"));
    // The order was unmodified after the save above, so the question can come only from the 78
    // still in the editor.
    const QuestionSeen seen = Answer([this] { w().close(); }, QMessageBox::Save);
    EXPECT_TRUE(seen.appeared);
    EXPECT_NE(FileBytes(path).find(";78;"), std::string::npos);
}

TEST_F(OrderFilesTest, ClosingOrOpeningWithUnsavedChangesAsks)
{
    const QString path = FolderFile("a.csv");
    const std::string bytes = FileBytes(SourceFile("docs/examples/order.csv"));
    WriteFile(path, bytes);
    ASSERT_TRUE(w().OpenFile(path));
    ASSERT_TRUE(model().setData(model().index(0, static_cast<int>(Column::Pieces)), QStringLiteral("7")));

    // Cancel: nothing happens.
    QuestionSeen seen = Answer([this] { w().close(); }, QMessageBox::Cancel);
    EXPECT_TRUE(seen.appeared);
    EXPECT_EQ(seen.text, QStringLiteral("Сохранить изменения в заказе «a.csv»?"));
    EXPECT_EQ(seen.buttons, QStringList({"Не сохранять", "Отмена", "Сохранить"}));
    EXPECT_TRUE(w().isVisible());
    seen =
        Answer([this] { EXPECT_FALSE(w().OpenFile(SourceFile("tests/data/order_excel.csv"))); }, QMessageBox::Cancel);
    // Cancelling has to stop the opening before the other file replaces anything: the path and the
    // edited cell are still those of a.csv.
    EXPECT_TRUE(seen.appeared);
    EXPECT_EQ(w().FilePath(), path);
    EXPECT_EQ(Cell(0, Column::Pieces), QStringLiteral("7"));

    // Save: written, then closed.
    seen = Answer([this] { w().close(); }, QMessageBox::Save);
    EXPECT_TRUE(seen.appeared);
    EXPECT_FALSE(w().isVisible());
    EXPECT_NE(FileBytes(path), bytes);
    EXPECT_EQ(FileBytes(path), TrubaCalcBytes(path));

    // Discard: closed, the file as it was.
    w().show();
    // Closing left the window object and its order in place, so both are used again. The bytes are
    // read anew because the save above has rewritten the file.
    const std::string savedBytes = FileBytes(path);
    ASSERT_TRUE(model().setData(model().index(0, static_cast<int>(Column::Pieces)), QStringLiteral("8")));
    seen = Answer([this] { w().close(); }, QMessageBox::Discard);
    EXPECT_TRUE(seen.appeared);
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(FileBytes(path), savedBytes);

    // Nothing unsaved: no question.
    window = std::make_unique<OrderWindow>();
    w().show();
    // This call runs outside Answer, so it relies on the new window having nothing unsaved to ask
    // about.
    ASSERT_TRUE(w().OpenFile(path));
    seen = Answer([this] { w().close(); }, QMessageBox::Cancel);
    EXPECT_FALSE(seen.appeared);
}

// A save that fails leaves the old file whole, tells the system's reason,
// and keeps the order unsaved.
void ExpectFailedSaveKeepsTheOldFile(OrderWindowTest &test, const QString &path, const QString &reason)
{
    // The caller must already have opened path, with at least one line in the order, and made
    // saving impossible. The file must also be alone in its folder, as the count below expects.
    const std::string old = FileBytes(path);
    // A failed ASSERT returns from this function only; the caller carries on, which lets it put
    // back whatever it changed to make the save fail.
    ASSERT_TRUE(test.window->Model().setData(
        test.window->Model().index(0, static_cast<int>(Column::Pieces)), QStringLiteral("9")));
    // Starts as true, so the check below passes only if Save really ran and returned false.
    bool saved = true;
    const QuestionSeen seen = Answer([&] { saved = test.window->Save(); }, QMessageBox::Ok);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(seen.appeared);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.text.contains(reason)) << seen.text.toStdString();
    EXPECT_EQ(FileBytes(path), old);
    // Hidden files are counted too: a temporary file left beside the old one would make this 2.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(test.window->isWindowModified());
}

TEST_F(OrderFilesTest, AFailedSaveInAReadOnlyFolderKeepsTheOldFile)
{
    const QString path = FolderFile("a.csv");
    WriteFile(path, FileBytes(SourceFile("docs/examples/order.csv")));
    ASSERT_TRUE(w().OpenFile(path));
#ifdef _WIN32
    GTEST_SKIP() << "a folder's read-only mark does not stop files being made in it on Windows";
#endif
    // Root writes in any folder it may read; an immutable folder refuses root too.
    bool immutable = false;
#ifdef __linux__
    if (geteuid() == 0) {
        // Any result but 0 counts as failure, including the negative one QProcess::execute gives
        // when chattr cannot be started, and the test is then skipped.
        immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder.path()}) == 0;
        if (!immutable)
            GTEST_SKIP() << "root, and the folder cannot be made immutable (chattr +i)";
    }
#endif
    if (!immutable) {
        // Without the write permission no file can be made or replaced in the folder, yet a.csv
        // itself stays writable. The save therefore fails only if it goes through a new file in
        // the folder rather than writing into the old one.
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    // Writable again however the test ends, so that the folder can go.
    const struct Writable {
        QString folder;
        bool immutable;
        // Runs when the test body is left, before the fixture is destroyed, and undoes whichever
        // of the two steps was taken.
        ~Writable()
        {
            if (immutable)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
            else
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } writable{folder.path(), immutable};
    // The system gives different reasons: EPERM for an immutable folder, EACCES for a missing
    // write permission.
    ExpectFailedSaveKeepsTheOldFile(
        *this, path, immutable ? QStringLiteral("Operation not permitted") : QStringLiteral("Permission denied"));
}

#ifdef __linux__
// Also for root: the largest file the process may write is smaller than the order.
TEST_F(OrderFilesTest, AFailedWriteKeepsTheOldFile)
{
    const QString path = FolderFile("a.csv");
    WriteFile(path, "Тип трубы\r\n");
    ASSERT_TRUE(w().OpenFile(path));
    // The file has a header and no lines, so setData may find no cell to fill; that is accepted as
    // long as the model is empty.
    ASSERT_TRUE(model().setData(model().index(0, 0), QStringLiteral("круглая")) || model().rowCount() == 0);
    w().addLineAction->trigger();
    // Makes the order long enough to pass the 64 bytes allowed below.
    for (int line = 0; line < 20; ++line)
        w().duplicateLinesAction->trigger();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, the reason expected below. The variable holds the handler that was
    // set before.
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered. It can be raised again up to the hard one without
    // privileges, whereas a lowered hard limit could not be.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectFailedSaveKeepsTheOldFile(*this, path, QStringLiteral("File too large"));
    // The limit goes back before the handler, so that no write meets the small limit while the
    // signal can end the process. Both hold for the whole process and would otherwise reach later
    // tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
}
#endif

TEST_F(OrderFilesTest, AFileDroppedOnTheWindowOpens)
{
    // The events keep only a pointer to this data, so it has to outlive them both. sendEvent
    // delivers at once and takes no ownership, which is why they can all live on the stack.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(SourceFile("docs/examples/order.csv"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // A drag that is not accepted on entering would never lead to a drop in real use, so this is
    // checked before the drop is sent.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_TRUE(w().FilePath().endsWith(QStringLiteral("order.csv")));
    EXPECT_GT(model().rowCount(), 0);
}

TEST_F(OrderFilesTest, AFileThatIsNoOrderIsRefusedWithWhy)
{
    const QString path = FolderFile("list.csv");
    WriteFile(path, "Имя;Адрес\r\n");
    // Starts as true so that a call that never ran cannot pass for a refusal.
    bool opened = true;
    QuestionSeen seen = Answer([&] { opened = w().OpenFile(path); }, QMessageBox::Ok);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(seen.text.contains(QStringLiteral("в первой строке нет ни одного столбца заказа")));
    seen = Answer([&] { opened = w().OpenFile(FolderFile("missing.csv")); }, QMessageBox::Ok);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(seen.text.contains(QStringLiteral("missing.csv")));
    // Neither refused file may leave its path behind, or the window would name a file whose
    // contents it does not hold.
    EXPECT_TRUE(w().FilePath().isEmpty());
}

}  // namespace

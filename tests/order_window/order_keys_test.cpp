// A spreadsheet user's hands on the order window: real keys through the
// table and its editors.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include "order_window_fixture.h"

namespace {

class OrderKeysTest : public OrderWindowTest {
public:
    void SetUp() override
    {
        OrderWindowTest::SetUp();
        // Two empty lines, added with the window's key.
        GoTo(0, Column::Type);
        Key(Qt::Key_Return, Qt::ControlModifier);
        Key(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(model().rowCount(), 2);
    }

    QModelIndex Current() { return w().Table().currentIndex(); }
};

TEST_F(OrderKeysTest, TypingStartsAnEditCompletesANameAndEnterMovesDown)
{
    GoTo(0, Column::Type);
    Type(QStringLiteral("пр"));
    ASSERT_TRUE(Editing());
    auto *list = FocusedEditor<QComboBox>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), QStringLiteral("прямоугольная"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Cell(0, Column::Type), QStringLiteral("прямоугольная"));
    EXPECT_EQ(Current().row(), 1);
    EXPECT_EQ(Current().column(), static_cast<int>(Column::Type));

    // Typing over a chosen name replaces it, from its first letter; F2 edits it.
    GoTo(0, Column::Type);
    Type(QStringLiteral("к"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, Column::Type), QStringLiteral("круглая"));
    GoTo(0, Column::Type);
    Type(QStringLiteral("кв"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, Column::Type), QStringLiteral("квадратная"));
    GoTo(0, Column::Type);
    Key(Qt::Key_F2);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, Column::Type), QStringLiteral("квадратна"));

    // A Cyrillic grade typed picks the Latin-lettered name; Backspace takes
    // the completion away rather than typing it back.
    GoTo(0, Column::Material);
    Type(QStringLiteral("08х18н10т"));
    ASSERT_NE(FocusedEditor<QComboBox>(), nullptr);
    EXPECT_EQ(FocusedEditor<QComboBox>()->currentText(), QStringLiteral("08X18H10T"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, Column::Material), QStringLiteral("08X18H10T"));
    GoTo(1, Column::Material);
    Type(QStringLiteral("ла"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(1, Column::Material), QStringLiteral("ла"));

    // Enter outside an edit moves down too, and stops at the last line.
    GoTo(0, Column::A);
    Key(Qt::Key_Return);
    EXPECT_EQ(Current().row(), 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Current().row(), 1);
}

TEST_F(OrderKeysTest, TabMovesRightF2EditsTheTextDeleteClearsTheSelection)
{
    GoTo(0, Column::A);
    Type(QStringLiteral("57"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Cell(0, Column::A), QStringLiteral("57"));
    EXPECT_EQ(Current().column(), static_cast<int>(Column::B));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current().column(), static_cast<int>(Column::Wall));

    // F2 keeps the text and types after it; typing replaces it.
    GoTo(0, Column::A);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editing());
    Type(QStringLiteral("0"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, Column::A), QStringLiteral("570"));
    GoTo(0, Column::A);
    Type(QStringLiteral("60"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, Column::A), QStringLiteral("60"));
    // Escape leaves the cell as it was.
    GoTo(0, Column::A);
    Type(QStringLiteral("9"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(0, Column::A), QStringLiteral("60"));

    // Delete clears the selected cells: one step, undone and redone by keys.
    GoTo(1, Column::A);
    Type(QStringLiteral("40"));
    Key(Qt::Key_Return);
    const int steps = model().UndoStack().count();
    GoTo(0, Column::A);
    QTest::keyClick(&w().Table(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&w().Table(), Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Cell(0, Column::A), QString());
    EXPECT_EQ(Cell(1, Column::A), QString());
    EXPECT_EQ(model().UndoStack().count(), steps + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, Column::A), QStringLiteral("60"));
    EXPECT_EQ(Cell(1, Column::A), QStringLiteral("40"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, Column::A), QString());

    // The toolbar's undo in the middle of typing: the typing is the step undone.
    GoTo(0, Column::A);
    Type(QStringLiteral("5"));
    ASSERT_TRUE(Editing());
    w().undoAction->trigger();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Cell(0, Column::A), QString());
    w().redoAction->trigger();
    EXPECT_EQ(Cell(0, Column::A), QStringLiteral("5"));
}

TEST_F(OrderKeysTest, LinesAreInsertedDuplicatedAndDeletedByKeys)
{
    GoTo(0, Column::A);
    Type(QStringLiteral("57"));
    Key(Qt::Key_Return);
    GoTo(0, Column::A);
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(Cell(1, Column::A), QStringLiteral("57"));
    EXPECT_EQ(Current().row(), 1);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(model().rowCount(), 4);
    EXPECT_EQ(Cell(1, Column::A), QString());
    EXPECT_EQ(Cell(2, Column::A), QStringLiteral("57"));
    Key(Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(Cell(1, Column::A), QStringLiteral("57"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().rowCount(), 4);
}

TEST_F(OrderKeysTest, TheMouseEditsACellAndPicksLines)
{
    GoTo(0, Column::A);
    Type(QStringLiteral("57"));
    Key(Qt::Key_Return);
    QWidget *cells = w().Table().viewport();
    const QPoint a = w().Table().visualRect(model().index(0, static_cast<int>(Column::A))).center();
    // A double click edits from the end of the text, as F2 does.
    QTest::mouseClick(cells, Qt::LeftButton, {}, a);
    QTest::mouseDClick(cells, Qt::LeftButton, {}, a);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editing(); }));
    Type(QStringLiteral("0"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, Column::A), QStringLiteral("570"));

    // A click on a line's number picks the line; Ctrl+- deletes it.
    QHeaderView *numbers = w().Table().verticalHeader();
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
        QPoint(numbers->width() / 2, numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2));
    EXPECT_EQ(w().Table().SelectedLines(), std::vector<std::size_t>{1});
    Key(Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_EQ(Cell(0, Column::A), QStringLiteral("570"));
}

}  // namespace

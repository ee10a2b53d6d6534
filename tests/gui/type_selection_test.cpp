/*
 * Drives the pipe type by each way a user has: the list, the picture, typed or pasted text and the
 * Enter key. After each step the window is compared with a row of kLayouts, and the fields are
 * checked for having been emptied or left alone. FillFields sets up the state before a change, and
 * ExpectLayout and ExpectEmptiedAndFocused read it afterwards. A type change empties the sizes and
 * results, keeps the length and moves the focus to side A, and many of the steps below depend on
 * that focus move.
 */
#include "gui_fixture.h"

#include "ui/type_layouts.h"

#include <QAbstractItemView>

using namespace truba::ui;

namespace {

const char *const kRoundHint = "Состояние калькулятора: расчет для круглых труб";

struct Layout {
    const char *row;
    const char *caption;
    bool sideB;
    int ledLeft;
    const char *hint;
};

// The index is the row in the type list: 0 round, 1 rectangular, 2 square. ExpectLayout relies on
// this order.
const Layout kLayouts[] = {
    {"круглая", "Диаметр, мм", false, 8, kRoundHint},
    {"прямоугольная", "Размер A, мм", true, 80, "Состояние калькулятора: расчет для прямоугольных труб"},
    {"квадратная", "Размер стороны, мм", false, 168, "Состояние калькулятора: расчет для квадратных труб"},
};

class TypeSelectionTest : public MainWindowTest {
protected:
    // The results are set after the inputs, because an input edit clears them. The focus is parked
    // on the material list, so that finding it in edA later proves that the type change moved it.
    void FillFields()
    {
        w().edA->setText("57");
        w().edB->setText("20");
        w().edSt->setText("3.5");
        w().edL->setText("12");
        w().edPogMass->setText("4.62");
        w().edMass->setText("55.4");
        w().cbMetall->setFocus();
    }

    // The type indexes kLayouts unchecked and must be 0 to 2. isVisible is true only while the
    // window itself is shown, so a hidden window would fail the rectangular case.
    void ExpectLayout(int type)
    {
        const Layout &l = kLayouts[type];
        EXPECT_EQ(type, w().cbTip->currentIndex());
        EXPECT_EQ(QString::fromUtf8(l.row), w().cbTip->currentText());
        EXPECT_EQ(QString::fromUtf8(l.caption), w().lbA->text());
        EXPECT_EQ(l.sideB, w().lbB->isVisible());
        EXPECT_EQ(l.sideB, w().edB->isVisible());
        EXPECT_EQ(QString::fromUtf8("Размер B, мм"), w().lbB->text());
        // Only the left edge of the marker moves with the type; its top and its size are the same
        // in all three layouts.
        EXPECT_EQ(QPoint(l.ledLeft, 398), reinterpret_cast<QWidget *>(w().shLed)->pos());
        EXPECT_EQ(QSize(50, 4), reinterpret_cast<QWidget *>(w().shLed)->size());
        EXPECT_EQ(QString::fromUtf8(l.hint), reinterpret_cast<QWidget *>(w().shLed)->toolTip());
    }

    void ExpectEmptiedAndFocused()
    {
        for (QLineEdit *field : {w().edA, w().edB, w().edSt, w().edPogMass, w().edMass})
            EXPECT_EQ("", field->text()) << field->accessibleName().toStdString();
        // The length does not depend on the type, so the 12 from FillFields must survive.
        EXPECT_EQ("12", w().edL->text());
        EXPECT_EQ(w().edA, QApplication::focusWidget());
    }
};

TEST_F(TypeSelectionTest, ChoosingInTheListAppliesTheLayout)
{
    // A row other than the first, so that a type change which reset the material would be noticed.
    w().cbMetall->setCurrentIndex(5);
    for (int type : {1, 2, 0, 2, 1}) {
        SCOPED_TRACE(type);
        FillFields();
        ChooseRow(w().cbTip, type);
        ExpectLayout(type);
        ExpectEmptiedAndFocused();
    }
    EXPECT_EQ(5, w().cbMetall->currentIndex());
}

TEST_F(TypeSelectionTest, ChoosingTheSameRowInTheOpenListStillEmpties)
{
    FillFields();
    w().cbTip->setFocus();
    // No index changes here, so the emptying has to follow from activated alone. It also applies
    // the layout in full: ExpectLayout wants the long round hint, which a picture click on the
    // initial round type does not bring.
    emit w().cbTip->activated(0);  // what a click on the open list's current row sends
    ExpectLayout(0);
    ExpectEmptiedAndFocused();
}

// X ranges of the picture, bounds included; Y, button and keys play no part.
TEST_F(TypeSelectionTest, ReleaseOnThePictureSelectsByX)
{
    // The bounds are tried from both sides: 1 to 58 is round, 59 to 161 rectangular, and 162 up to
    // the last tried 228 square. At x = 0 row 1 is expected, with row 1 already in force from the
    // case before. Cases come back in another order because the outcome must not depend on the
    // type left by the previous click.
    const struct {
        int x;
        int expected;
    } cases[] = {
        {61, 1},
        {0, 1},
        {1, 0},
        {161, 1},
        {59, 1},
        {60, 1},
        {58, 0},
        {164, 2},
        {162, 2},
        {163, 2},
        {227, 2},
        {228, 2},
        {61, 1},
        {227, 2},
        {58, 0},
        {161, 1},
        {164, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        FillFields();
        ClickScheme(c.x, 110);
        ExpectLayout(c.expected);
        ExpectEmptiedAndFocused();
    }
}

TEST_F(TypeSelectionTest, RightAndMiddleButtonsSwitchToo)
{
    // Each click aims at a type other than the current one, going 0, 2, 1, 0, so a click that was
    // ignored would fail.
    ClickScheme(200, 5, Qt::RightButton);
    ExpectLayout(2);
    ClickScheme(100, 5, Qt::MiddleButton);
    ExpectLayout(1);
    QTest::mouseClick(reinterpret_cast<QWidget *>(w().imScheme), Qt::LeftButton,
        Qt::ShiftModifier | Qt::ControlModifier, QPoint(10, 60));
    ExpectLayout(0);
}

TEST_F(TypeSelectionTest, LeftPressKeepsTheMouseUntilRelease)
{
    auto *picture = reinterpret_cast<QWidget *>(w().imScheme);
    // The press is at x = 10, in the round range, and the release at x = 100, in the rectangular
    // one. Getting row 1 shows that the release decides, even far below the picture.
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(100, 300));  // below the window
    ExpectLayout(1);
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(-20, 50));  // left of it
    ExpectLayout(1);
    // A right release outside the picture is not the picture's.
    FillFields();
    // x = 200 would select the square type, so both the unchanged layout and the 57 still in edA
    // show that this release did nothing.
    QTest::mousePress(picture, Qt::RightButton, {}, QPoint(200, 10));
    QTest::mouseRelease(picture, Qt::RightButton, {}, QPoint(200, 200));
    ExpectLayout(1);
    EXPECT_EQ("57", w().edA->text());
}

TEST_F(TypeSelectionTest, InitialRoundKeepsItsShortHintUntilALayoutIsApplied)
{
    FillFields();
    // The round type is already in force, so the click empties the fields but applies no layout,
    // and the hint stays as it was. Only going to another type and back brings the long hint that
    // ExpectLayout(0) asks for.
    ClickScheme(30);
    EXPECT_EQ(
        QString::fromUtf8("Состояние: расчет для круглых труб"), reinterpret_cast<QWidget *>(w().shLed)->toolTip());
    ExpectEmptiedAndFocused();
    ClickScheme(100);
    ClickScheme(30);
    ExpectLayout(0);
}

TEST_F(TypeSelectionTest, TypedTextSelectsNoRowAndKeepsTheLayout)
{
    ClickScheme(200);
    FillFields();
    w().cbTip->setFocus();
    QTest::keyClick(w().cbTip->lineEdit(), Qt::Key_End);
    // A single letter is enough: the edit leaves no row selected, empties the fields and moves the
    // focus to edA. The caption stays that of the square type.
    QTest::keyClicks(w().cbTip->lineEdit(), "x");
    EXPECT_EQ(-1, w().cbTip->currentIndex());
    EXPECT_EQ(QString::fromUtf8("квадратнаяx"), w().cbTip->currentText());
    EXPECT_EQ(QString::fromUtf8("Размер стороны, мм"), w().lbA->text());
    ExpectEmptiedAndFocused();

    // From no row, any range switches, also the round one.
    ClickScheme(30);
    ExpectLayout(0);
    EXPECT_EQ(QString::fromUtf8("круглая"), w().cbTip->currentText());
}

// Enter in a list whose drop-down is closed presses Calculate and nothing
// else: the type list must not pick the row its text names. Keys are sent to
// the focus widget, as real input is, and the focus comes back by a click.
class EnterInTheTypeListTest : public TypeSelectionTest {
protected:
    // The type list must have the focus on entry. The name is pasted over the selected text as one
    // edit, since after the first typed letter the focus would jump to edA and take the remaining
    // keys. The sizes come last because the paste empties them.
    void PasteRowNameAndFillSizes()
    {
        QApplication::clipboard()->setText(QString::fromUtf8("квадратная"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(-1, w().cbTip->currentIndex());
        ASSERT_EQ(QString::fromUtf8("квадратная"), w().cbTip->currentText());
        ASSERT_EQ(w().edA, QApplication::focusWidget());
        Type(w().edA, "10");
        Type(w().edSt, "1");
    }

    // The message about the missing type proves that Calculate ran. The sizes still being 10 and 1
    // prove that no type change ran, as one would have emptied them.
    void ExpectOnlyCalculateRan()
    {
        QTest::mouseClick(w().cbTip->lineEdit(), Qt::LeftButton);
        ASSERT_EQ(w().cbTip, QApplication::focusWidget());
        const ModalSeen box = CloseModalWith([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
        EXPECT_TRUE(box.appeared);
        EXPECT_EQ(QString::fromUtf8("Выберите тип трубы из списка !"), box.text);
        EXPECT_EQ(-1, w().cbTip->currentIndex());
        EXPECT_EQ(QString::fromUtf8("Диаметр, мм"), w().lbA->text());  // the layout stays round
        EXPECT_EQ("10", w().edA->text());
        EXPECT_EQ("1", w().edSt->text());
    }
};

TEST_F(EnterInTheTypeListTest, TypeListNeverOpened)
{
    w().cbTip->setFocus();
    PasteRowNameAndFillSizes();
    ExpectOnlyCalculateRan();
}

TEST_F(EnterInTheTypeListTest, TypeListOpenedAndClosedBefore)
{
    w().cbTip->setFocus();
    w().cbTip->showPopup();
    QAbstractItemView *view = w().cbTip->view();
    // Both waits are needed: Escape has to reach an open list, and the paste must not start until
    // the list is closed again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    PasteRowNameAndFillSizes();
    ExpectOnlyCalculateRan();
}

TEST_F(EnterInTheTypeListTest, MaterialListToo)
{
    Type(w().edA, "50");
    Type(w().edSt, "4");
    ChooseRow(w().cbMetall, 3);
    // Choosing a material has cleared the result, so a text in this field after Enter can only
    // come from a new calculation.
    ASSERT_EQ("", w().edPogMass->text());
    // No message is expected here, but a modal box that did appear would otherwise hold up the
    // test.
    const ModalSeen box = CloseModalWith([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    EXPECT_FALSE(box.appeared) << box.text.toStdString();
    EXPECT_EQ(3, w().cbMetall->currentIndex());
    EXPECT_NE("", w().edPogMass->text());
}

// Text typed while the drop-down is open selects the first row that begins
// with it, and the edit runs the type change.
TEST_F(TypeSelectionTest, TypingIntoTheOpenListSelectsTheFirstRowBeginningWithIt)
{
    struct Case {
        const char *before;
        const char *typed;
        int row;
        int layout;  // in force afterwards
    };
    // "К" alone fits both "круглая" and "квадратная" and takes row 0, the first of them. With "к"
    // already there, typing "в" makes "кв", which only row 2 begins with.
    const Case cases[] = {
        {"", "п", 1, 1}, {"к", "в", 2, 2},  // "кв"
        {"", "К", 0, 0},                    // case aside
        {"кр", "x", -1, 1},                 // no row: the layout before stays (here rectangular)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.row == -1)
            ClickScheme(100);
        FillFields();
        QLineEdit *typeText = w().cbTip->lineEdit();
        {
            // Putting the earlier text in must not count as an edit, or the type change would run
            // before the key under test.
            const QSignalBlocker blocker(typeText);
            typeText->setText(QString::fromUtf8(c.before));
        }
        w().cbTip->setFocus();
        w().cbTip->showPopup();
        QAbstractItemView *view = w().cbTip->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
        QTest::keyPress(view, Qt::Key_Shift);  // on its own it changes nothing
        EXPECT_TRUE(view->isVisible());
        // The keys go to the open list's view, yet the text has to arrive in the line edit.
        TypeText(view, QString::fromUtf8(c.typed));
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(c.row, w().cbTip->currentIndex());
        // The text stays as typed: "п" selects row 1 but is not completed to "прямоугольная".
        EXPECT_EQ(QString::fromUtf8(c.before) + QString::fromUtf8(c.typed), typeText->text());
        EXPECT_EQ(QString::fromUtf8(kLayouts[c.layout].caption), w().lbA->text());
        EXPECT_EQ(kLayouts[c.layout].sideB, w().edB->isVisible());
        ExpectEmptiedAndFocused();
    }
}

}  // namespace

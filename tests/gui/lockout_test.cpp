/*
 * Checks the lockout by building the window under chosen dates: on a Friday the 13th a notice
 * replaces most controls, and what stays visible stops responding. The date is the fixture's
 * today, read through a callback, and Open() builds a new window after each change of it.
 */
#include "gui_fixture.h"

namespace {

const QString kNotice =
    QString::fromUtf8("Сегодня пятница, 13-е.\r\n\r\nНе может быть и речи\r\nо расчетах массы труб.");

// The 23 controls a lockout hides. Absent are the notice, which appears instead, and the scheme
// picture and two copy buttons, which stay visible either way.
std::vector<QWidget *> LockedControls(TfmMain &w)
{
    return {w.btAlwaysOnTop, w.lbPlease, w.lbTip, w.lbMetall, w.lbA, w.lbB, w.lbSt, w.lbL, w.lbResults, w.lbPogMass,
        w.lbMass, w.lbScheme, reinterpret_cast<QWidget *>(w.shLed), w.cbTip, w.cbMetall, w.edA, w.edB, w.edSt, w.edL,
        w.btCalc, w.btAbout, w.edPogMass, w.edMass};
}

TEST_F(MainWindowTest, LockedOnlyOnFridayTheThirteenth)
{
    // Among the unlocked dates are a 13th that is no Friday and a Friday that is no 13th, so
    // neither half of the rule is enough alone.
    const struct {
        QDate date;
        bool locked;
    } cases[] = {
        {{2026, 11, 13}, true},  // Friday 13
        {{2026, 2, 13}, true},
        {{2026, 11, 12}, false},  // Thursday 12
        {{2026, 11, 20}, false},  // another Friday
        {{2026, 5, 13}, false},   // Wednesday 13
        {{2026, 12, 15}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        today = c.date;
        Open();
        EXPECT_EQ(c.locked, w().IsLocked());
        EXPECT_EQ(c.locked, w().lbF13->isVisible());
        for (QWidget *control : LockedControls(w())) {
            const bool sideB = control == w().lbB || control == w().edB;  // hidden in the round layout
            EXPECT_EQ(!c.locked && !sideB, control->isVisible()) << control->metaObject()->className();
        }
        EXPECT_TRUE(reinterpret_cast<QWidget *>(w().imScheme)->isVisible());
        EXPECT_TRUE(w().btCopyMP->isVisible());
        EXPECT_TRUE(w().btCopyMR->isVisible());
    }
}

TEST_F(MainWindowTest, LockedWindowShowsTheNoticeAndIgnoresEverything)
{
    today = QDate(2026, 11, 13);
    Open();
    // A control dropped from the list would otherwise go unchecked without notice.
    EXPECT_EQ(23u, LockedControls(w()).size());
    EXPECT_EQ(kNotice, w().lbF13->text());
    EXPECT_EQ(QPoint(8, 80), w().lbF13->pos());
    EXPECT_GT(w().lbF13->height(), 3 * 16);  // grown to its four lines
    EXPECT_EQ(0, w().cbTip->currentIndex());
    EXPECT_EQ(0, w().cbMetall->currentIndex());

    // Points across the 228-pixel picture up to its last column. Unlocked, a click at 100 or 200
    // would switch to rectangular or square pipes.
    for (int x : {1, 30, 58, 61, 100, 161, 164, 200, 227}) {
        QWidget *focusBefore = QApplication::focusWidget();
        ClickScheme(x);
        EXPECT_FALSE(w().lbB->isVisible()) << x;
        EXPECT_FALSE(w().edB->isVisible()) << x;
        EXPECT_EQ(0, w().cbTip->currentIndex()) << x;
        EXPECT_EQ(focusBefore, QApplication::focusWidget()) << x;
        EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    }

    // Known text shows that the copy buttons, though visible, leave the clipboard alone.
    QApplication::clipboard()->setText("kept");
    QTest::mouseClick(w().btCopyMP, Qt::LeftButton);
    QTest::mouseClick(w().btCopyMR, Qt::LeftButton);
    EXPECT_EQ("kept", QApplication::clipboard()->text());

    // Enter calculates nothing: the Calculate button is hidden.
    QTest::keyClick(&w(), Qt::Key_Return);
    EXPECT_EQ("", w().edPogMass->text());
}

}  // namespace

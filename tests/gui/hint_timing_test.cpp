#include "gui_fixture.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

std::vector<QWidget *> HintedControls(TfmMain &w)
{
    return {w.edL, w.btAbout, w.btAlwaysOnTop, w.btCopyMP, w.btCopyMR, reinterpret_cast<QWidget *>(w.imScheme),
        reinterpret_cast<QWidget *>(w.shLed)};
}

// Hints show after 500 ms of rest: the delay Qt's pointer timer takes from the control's style.
TEST_F(MainWindowTest, HintsWakeUpAfterHalfASecond)
{
    for (QWidget *control : HintedControls(w())) {
        EXPECT_FALSE(control->toolTip().isEmpty());
        EXPECT_EQ(500, control->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, control))
            << control->toolTip().toStdString();
    }
}

// Once shown, a hint goes by itself after 2.5 s (Qt's default is about 10 s).
// Timers can fire late on a busy machine, never early, so only the lower
// bound is tight.
TEST_F(MainWindowTest, HintsHideAfterTwoAndAHalfSeconds)
{
    for (QWidget *control : std::initializer_list<QWidget *>{w().edL, w().btAlwaysOnTop}) {
        QTest::mouseClick(w().btAlwaysOnTop, Qt::LeftButton);  // the swapped hint keeps its time too
        const QPoint at = control->rect().center();
        QHelpEvent rest(QEvent::ToolTip, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &rest);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(control->toolTip(), QToolTip::text());
        QElapsedTimer shown;
        shown.start();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 8000));
        EXPECT_GE(shown.elapsed(), 2300);
        EXPECT_LT(shown.elapsed(), 8000);
    }
}

}  // namespace

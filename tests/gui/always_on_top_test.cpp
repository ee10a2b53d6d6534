/*
 * Drives the stay-on-top button of the real main window and checks what a toggle may and may not
 * change. A snapshot of the window's visible state is taken before the first click and compared
 * after each one, while signal counters catch changes that a snapshot would miss. The other tests
 * cover the parent of an error box raised while the flag is set, and the disabled button shown
 * where the desktop cannot keep a window on top.
 */
#include "gui_fixture.h"

#include <QToolTip>

namespace {

// The hint names what the next click will do, not the current state: this one shows while the flag
// is off, the other while it is on.
const QString kSetHint = QString::fromUtf8("Установить \"Всегда наверху\"");
const QString kUnsetHint = QString::fromUtf8("Снять \"Всегда наверху\"");

struct Snapshot {
    QRect geometry;
    QString title;
    std::vector<QString> texts;
    std::vector<bool> visible;
    int type, material;
    QString typeText, ledHint, sizeCaption;
    QPoint led;

    // Compares every member, so a field added here joins the check on its own, but Take must fill
    // it: type and material have no initial value.
    bool operator==(const Snapshot &) const = default;
};

Snapshot Take(TfmMain &w)
{
    Snapshot s;
    s.geometry = w.geometry();
    s.title = w.windowTitle();
    for (QLineEdit *field : {w.edA, w.edB, w.edSt, w.edL, w.edPogMass, w.edMass}) {
        s.texts.push_back(field->text());
        s.visible.push_back(field->isVisible());
    }
    s.visible.push_back(w.lbB->isVisible());
    s.type = w.cbTip->currentIndex();
    s.material = w.cbMetall->currentIndex();
    s.typeText = w.cbTip->currentText();
    s.ledHint = reinterpret_cast<QWidget *>(w.shLed)->toolTip();
    s.led = reinterpret_cast<QWidget *>(w.shLed)->pos();
    s.sizeCaption = w.lbA->text();
    return s;
}

TEST_F(MainWindowTest, AlwaysOnTopTogglesStyleAndHintAndKeepsEverythingElse)
{
    ClickScheme(100);  // rectangular, another material, results shown
    ChooseRow(w().cbMetall, 16);
    Type(w().edA, "40");
    Type(w().edB, "20");
    Type(w().edSt, "2");
    Type(w().edL, "3");
    Calculate();
    ASSERT_EQ("1.72", w().edPogMass->text());

    // Counts from here on, after the inputs are set, so only the toggles can raise it. A value
    // changed and then restored would leave the snapshots equal but still show up here.
    int handlerRuns = 0;
    for (QLineEdit *field : {w().edA, w().edB, w().edSt, w().edL, w().edPogMass, w().edMass})
        QObject::connect(field, &QLineEdit::textChanged, [&] { ++handlerRuns; });
    QObject::connect(w().cbMetall, &QComboBox::currentIndexChanged, [&] { ++handlerRuns; });
    QObject::connect(w().cbTip, &QComboBox::currentIndexChanged, [&] { ++handlerRuns; });

    const Snapshot before = Take(w());
    EXPECT_EQ(kSetHint, w().btAlwaysOnTop->toolTip());

    QTest::mouseClick(w().btAlwaysOnTop, Qt::LeftButton);
    EXPECT_TRUE(w().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(kUnsetHint, w().btAlwaysOnTop->toolTip());
    // Qt hides a widget when its window flags change, so the window has to be shown again after
    // the toggle.
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(before == Take(w()));
    EXPECT_FALSE(w().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    QTest::mouseClick(w().btAlwaysOnTop, Qt::LeftButton);
    EXPECT_FALSE(w().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(kSetHint, w().btAlwaysOnTop->toolTip());
    EXPECT_TRUE(before == Take(w()));
    EXPECT_EQ(0, handlerRuns);

    // The next calculation still computes the rectangular pipe in 12X18H10T.
    Calculate();
    EXPECT_EQ("1.72", w().edPogMass->text());
}

TEST_F(MainWindowTest, ErrorBoxShowsAboveTheStayOnTopWindow)
{
    QTest::mouseClick(w().btAlwaysOnTop, Qt::LeftButton);
    QWidget *parentOfBox = nullptr;
    Type(w().edA, "x");
    const ModalSeen box = CloseModalWith([&] {
        // Queued before the click because the click does not return while the box is open; the
        // timer fires in the box's own event loop. If no box is up by then, the pointer stays null
        // and the last check fails.
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget())
                parentOfBox = modal->parentWidget();
        });
        QTest::mouseClick(w().btCalc, Qt::LeftButton);
    });
    EXPECT_TRUE(box.appeared);
    // A window owned by the main window stays above it while the main window stays on top.
    EXPECT_EQ(&w(), parentOfBox);
}

// A Wayland session keeps no window on top by the window's own request: the
// button must not claim it does, and must say where the desktop's switch is.
TEST_F(MainWindowTest, AlwaysOnTopIsDisabledAndSaysWhyWhereTheDesktopCannot)
{
    // Set before Open, so that the window opened next starts out under this condition.
    canKeepOnTop = false;
    Open();
    const QString hint = QString::fromUtf8("Здесь \"Всегда наверху\" включается в меню окна: Alt+Пробел (GNOME), "
                                           "Alt+F3 (KDE)");
    EXPECT_TRUE(w().btAlwaysOnTop->isVisible());
    EXPECT_FALSE(w().btAlwaysOnTop->isEnabled());
    EXPECT_EQ(hint, w().btAlwaysOnTop->toolTip());
    EXPECT_EQ(hint, w().btAlwaysOnTop->accessibleName());

    QTest::mouseClick(w().btAlwaysOnTop, Qt::LeftButton);
    EXPECT_FALSE(w().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(hint, w().btAlwaysOnTop->toolTip());

    // Hovering still shows the hint.
    QTest::mouseMove(w().btAlwaysOnTop, QPoint(8, 7));
    // A tooltip appears only after a hover delay, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(hint, QToolTip::text());

    // Tab passes it by: from the material list straight to the first copy button.
    w().cbMetall->setFocus();
    // Qt's Tab order skips disabled widgets.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w().btCopyMP, QApplication::focusWidget());
}

}  // namespace

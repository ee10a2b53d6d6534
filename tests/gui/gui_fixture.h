#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "main/control_text.h"
#include "main/drop_down_list.h"
#include "main/led_bar.h"
#include "main/main_window.h"
#include "main/scheme_picture.h"
#include "widgets/window_controls.h"

using namespace truba::widgets;
using namespace truba::main_window;

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The focused widget once pending activation events have run (the main window
// becomes active again after a modal window closes).
inline QWidget *SettledFocus(QWidget *expected = nullptr)
{
    static_cast<void>(QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }));  // the caller checks
    return QApplication::focusWidget();
}

// What a modal window showed before the test closed it.
struct ModalSeen {
    bool appeared = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

// Runs `action`, which is expected to open a modal window; reads the window
// and closes it with `key` (Enter by default), as a user would.
inline ModalSeen CloseModalWith(const std::function<void()> &action, int key = Qt::Key_Return)
{
    ModalSeen seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || seen.appeared)
            return;
        seen.appeared = true;
        seen.title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttonCount = static_cast<int>(box->buttons().size());
        }
        QTest::keyClick(modal, static_cast<Qt::Key>(key));
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// Types any text, also letters outside ASCII, as key presses.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), {});
}

// A shown, active main window with a date and a decimal symbol of the test's choice.
class MainWindowTest : public ::testing::Test {
public:
    QDate today{2026, 12, 15};  // a Tuesday
    QString decimalSymbol = QStringLiteral(".");
    bool canKeepOnTop = true;

    void SetUp() override { Open(); }

    void TearDown() override { window.reset(); }

    void Open()
    {
        window.reset();
        TfmMain::Environment environment{[this] { return today; }, [this] { return decimalSymbol; }, canKeepOnTop};
        window = std::make_unique<TfmMain>(environment);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    TfmMain &w() { return *window; }

    // Types into a field as the user does: focus it, select all, type.
    void Type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }

    // Chooses a row of a closed list with the keyboard, as a user does.
    void ChooseRow(QComboBox *list, int row)
    {
        list->setFocus();
        while (list->currentIndex() < row)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > row)
            QTest::keyClick(list, Qt::Key_Up);
    }

    void ClickScheme(int x, int y = 50, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(reinterpret_cast<QWidget *>(w().imScheme), button, {}, QPoint(x, y));
    }

    ModalSeen Calculate()
    {
        return CloseModalWith([this] { QTest::mouseClick(w().btCalc, Qt::LeftButton); });
    }

    std::unique_ptr<TfmMain> window;
};

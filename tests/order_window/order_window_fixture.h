#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "order_window/order_window.h"
#include "orders/column.h"

using namespace truba::order_window;
using truba::orders::Column;

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline QString SourceFile(const char *path)
{
    return QStringLiteral(TRUBA_SOURCE_DIR "/") + QString::fromUtf8(path);
}

inline std::string FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(not read: " + file.errorString().toStdString() + ")";
    return file.readAll().toStdString();
}

inline void WriteFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// What truba-calc writes for an order file (its standard output).
inline std::string TrubaCalcBytes(const QString &path)
{
    QProcess calc;
    calc.start(QStringLiteral(TRUBA_CALC), {path});
    if (!calc.waitForFinished(60000))
        return "(truba-calc did not finish)";
    return calc.readAllStandardOutput().toStdString();
}

// What a message box showed before the test answered it.
struct QuestionSeen {
    bool appeared = false;
    int more = 0;  // message boxes after the first
    QString text;
    QStringList buttons;  // sorted
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `action`, which may open a message box, and answers it with `answer`
// once it is shown.
inline QuestionSeen Answer(const std::function<void()> &action, QMessageBox::StandardButton answer)
{
    QuestionSeen seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (seen.appeared) {
            // One more than expected: refused, so that the test fails rather than waits.
            ++seen.more;
            box->reject();
            return;
        }
        seen.appeared = true;
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        seen.buttons.sort();  // the platform decides their order
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// A shown, active order window.
class OrderWindowTest : public ::testing::Test {
public:
    void SetUp() override
    {
        window = std::make_unique<OrderWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override { window.reset(); }

    OrderWindow &w() { return *window; }
    OrderTableModel &model() { return window->Model(); }

    QString Cell(int row, Column column) const
    {
        return window->Model().index(row, static_cast<int>(column)).data().toString();
    }

    // A key to whatever has the focus, as the keyboard sends it, and what it
    // set going (an editor commits its cell once the key is handled).
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QCoreApplication::processEvents();
    }

    // Text typed key by key into whatever has the focus: the first key of a
    // cell starts its editor, which takes the focus and the rest.
    static void Type(const QString &text)
    {
        for (QChar c : text) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::sendKeyEvent(QTest::Click, focus, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), {});
            QCoreApplication::processEvents();
        }
    }

    void GoTo(int row, Column column)
    {
        w().Table().setFocus();
        w().Table().setCurrentIndex(model().index(row, static_cast<int>(column)));
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == &w().Table(); }));
    }

    bool Editing() { return w().Table().Editing(); }

    // The editor of the cell being edited: the focused field or the list around it.
    template <typename Editor> static Editor *FocusedEditor()
    {
        QWidget *focus = QApplication::focusWidget();
        if (auto *editor = qobject_cast<Editor *>(focus))
            return editor;
        return focus ? qobject_cast<Editor *>(focus->parentWidget()) : nullptr;
    }

    QString FolderFile(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    std::unique_ptr<OrderWindow> window;
    QTemporaryDir folder;
};

#include "about/about_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/about_text.h"
#include "ui/window_texts.h"
#include "widgets/window_controls.h"

namespace truba::about {

using namespace Qt::StringLiterals;

TfmAbout::TfmAbout(QWidget *parent)
    : QDialog(parent,
          Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QString::fromUtf8(ui::kAboutTitle));
    setFixedSize(393, 308);
    setFont(widgets::WindowFont());

    // Created before the text so the text covers all of it but its right end.
    bvA = new QFrame(this);
    bvA->setGeometry(4, 248, 384, 2);
    bvA->setFrameShape(QFrame::HLine);
    bvA->setFrameShadow(QFrame::Sunken);

    mmCalc = new QPlainTextEdit(this);
    mmCalc->setGeometry(0, 8, 385, 250);
    mmCalc->setReadOnly(true);
    // Read-only, yet the keyboard still moves the caret and selects for copying.
    mmCalc->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mmCalc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmCalc->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmCalc->setWordWrapMode(QTextOption::WordWrap);
    mmCalc->setTabChangesFocus(true);
    mmCalc->setPlainText(QString::fromStdString(ui::AboutText()));
    mmCalc->setAccessibleName(QString::fromUtf8(ui::kAboutTextName));

    btOK = new QPushButton(u"OK"_s, this);
    btOK->setGeometry(312, 272, 65, 25);
    // Neither default nor cancel button: Enter in the text and Esc do nothing.
    btOK->setAutoDefault(false);
    btOK->setDefault(false);
    connect(btOK, &QPushButton::clicked, this, &TfmAbout::btOKClick);

    setTabOrder(mmCalc, btOK);
    mmCalc->setFocus();
}

void TfmAbout::ShowModal()
{
    exec();
    // Later openings show the window where the user left it, not over its parent.
    setAttribute(Qt::WA_Moved);
}

// The first opening goes to the screen centre; a dialog would centre itself
// over its parent just before this.
void TfmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!placed_) {
        placed_ = true;
        widgets::CentreOnScreen(this);
    }
}

void TfmAbout::btOKClick()
{
    close();
}

void TfmAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();  // QDialog would reject on Esc
        return;
    }
    if (widgets::IsPlainEnter(event)) {
        // A focused button takes Enter; nothing else in the window does.
        if (focusWidget() == btOK)
            btOK->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace truba::about

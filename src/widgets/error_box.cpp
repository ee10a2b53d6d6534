#include "widgets/error_box.h"

#include <QPushButton>

#include "widgets/window_place.h"

namespace truba::widgets {

ErrorBox::ErrorBox(const QString &caption, const QString &text, QWidget *parent)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent)
{
    // Its own "OK": the standard button would show Qt's translation of it.
    QPushButton *ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setDefaultButton(ok);
    setEscapeButton(ok);
}

// The box takes its final size only here, just before it is mapped.
void ErrorBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    CentreOnScreen(this);
}

}  // namespace truba::widgets

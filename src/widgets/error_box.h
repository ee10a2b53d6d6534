#pragma once

#include <QMessageBox>

namespace truba::widgets {

// The modal error box: error icon, one "OK" button that Enter and Esc both
// press, centred on the screen rather than over the window that opened it.
class ErrorBox : public QMessageBox {
    Q_OBJECT

public:
    ErrorBox(const QString &caption, const QString &text, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace truba::widgets

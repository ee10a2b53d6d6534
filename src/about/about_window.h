#pragma once

#include <QDialog>

#include "widgets/window_place.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace truba::about {

// The window that explains the calculation. One instance lives for the whole
// run and is only hidden between openings, so the text keeps its scroll
// position and selection and the window keeps its place.
class TfmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfmAbout(QWidget *parent = nullptr);

    // Opens the window modally: centred on the screen the first time, where
    // the user left it afterwards.
    void ShowModal();

    // Controls, in creation order (bv bevel line, mm multi-line text, bt push button).
    QFrame *bvA;             // sunken line above the button
    QPlainTextEdit *mmCalc;  // the explanation, read-only but selectable
    QPushButton *btOK;       // closes the window

    void btOKClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool placed_ = false;
};

}  // namespace truba::about

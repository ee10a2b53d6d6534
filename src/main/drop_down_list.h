#pragma once

#include <QComboBox>

namespace truba::main_window {

// A list whose drop-down is built when it first opens, not with the window:
// most starts never open one, and Qt builds a whole item view for it.
// `firstOpening`, sent just before the drop-down first opens, is the place
// to set it up.
class DropDownList : public QComboBox {
    Q_OBJECT

public:
    explicit DropDownList(QWidget *parent = nullptr);

    // Makes the list's text editable without building the drop-down, as
    // QComboBox::setEditable would.
    void MakeEditable();

    void showPopup() override;
    bool IsPopupOpen() const;

signals:
    void firstOpening();

private:
    bool opened_ = false;
};

}  // namespace truba::main_window

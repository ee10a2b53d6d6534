#include "main/drop_down_list.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace truba::main_window {

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
}

void DropDownList::MakeEditable()
{
    // setEditable(true) asks for the item delegate, which builds the drop-down.
    setLineEdit(new QLineEdit(this));
}

void DropDownList::showPopup()
{
    if (!opened_) {
        opened_ = true;
        emit firstOpening();
    }
    QComboBox::showPopup();
}

bool DropDownList::IsPopupOpen() const
{
    return opened_ && view()->isVisible();
}

}  // namespace truba::main_window

#include "main/type_list_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "main/drop_down_list.h"
#include "widgets/window_controls.h"

namespace truba::main_window {

namespace {

// Keys that work the open drop-down itself: moving in it, choosing, closing.
bool WorksTheDropDown(const QKeyEvent *key)
{
    if (key->modifiers() & Qt::AltModifier)
        return true;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_F4:
        return true;
    default:
        return false;
    }
}

}  // namespace

TypeListKeys::TypeListKeys(DropDownList *list)
    : QObject(list)
    , list_(list)
{
    // Keys reach the line edit directly only when sent to it; typed keys go to
    // the list, the focus widget, which hands them on past the line edit's filters.
    list->installEventFilter(this);
    list->lineEdit()->installEventFilter(this);
    // The drop-down takes the keys while it is open, in its view or its frame.
    connect(list, &DropDownList::firstOpening, this, [this] {
        QAbstractItemView *view = list_->view();
        view->installEventFilter(this);
        if (QWidget *frame = view->window(); frame != list_->window())
            frame->installEventFilter(this);
    });
    connect(list->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        editedInOpenList_ = typingIntoOpenList_;
        emit textEdited(text, typingIntoOpenList_);
    });
}

bool TypeListKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == list_ || watched == list_->lineEdit())
        return EnterInClosedList(key);
    return TypedIntoOpenList(key);
}

// The line edit would have the list choose the row its text names.
bool TypeListKeys::EnterInClosedList(QKeyEvent *key)
{
    if (!widgets::IsPlainEnter(key) || list_->IsPopupOpen())
        return false;
    QCoreApplication::sendEvent(list_->window(), key);
    return true;
}

bool TypeListKeys::TypedIntoOpenList(QKeyEvent *key)
{
    if (!list_->IsPopupOpen() || WorksTheDropDown(key))
        return false;
    // The drop-down closes only after an edit: Shift on its way to a capital
    // letter, say, changes nothing and leaves it open.
    editedInOpenList_ = false;
    typingIntoOpenList_ = true;
    QCoreApplication::sendEvent(list_->lineEdit(), key);
    typingIntoOpenList_ = false;
    if (editedInOpenList_)
        list_->hidePopup();
    return true;
}

int FirstRowBeginningWith(const QComboBox *list, const QString &text)
{
    return list->findText(text, Qt::MatchStartsWith);
}

}  // namespace truba::main_window

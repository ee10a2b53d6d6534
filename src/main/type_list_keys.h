#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QKeyEvent;

namespace truba::main_window {

class DropDownList;

// The keyboard of the editable type list. Enter in the closed list belongs to
// the window (it presses the default button) instead of choosing a row, and
// text typed while the drop-down is open edits the list's text instead of
// searching the drop-down.
class TypeListKeys : public QObject {
    Q_OBJECT

public:
    explicit TypeListKeys(DropDownList *list);

signals:
    // Each edit of the list's text; listOpen tells whether it was typed into the open list.
    void textEdited(const QString &text, bool listOpen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool EnterInClosedList(QKeyEvent *key);
    bool TypedIntoOpenList(QKeyEvent *key);

    DropDownList *list_;
    bool typingIntoOpenList_ = false;
    bool editedInOpenList_ = false;
};

// The first row whose text begins with `text` (case aside), or -1.
int FirstRowBeginningWith(const QComboBox *list, const QString &text);

}  // namespace truba::main_window

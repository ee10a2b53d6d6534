#pragma once

#include <QSize>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace truba::main_window {

// Texts, captions, hints and rows set from code, with the behaviour the main
// window relies on.

// Selects a row from code without running the list's change handler.
void SelectRowSilently(QComboBox *list, int row);

// Sets a field's text; a different text runs its change handler, the same text does not.
void SetFieldText(QLineEdit *field, const QString &text);

// Gives a control its hint, shown for the desktop's usual time.
void SetHint(QWidget *control, const QString &hint);

// A label sized to its caption, as auto-sized labels are.
void SetLabelCaption(QLabel *label, const QString &caption);

// The size QLabel::sizeHint() gives a plain caption, from one text layout:
// QLabel lays the text out three times for its size hints.
QSize CaptionSize(const QLabel *label, const QString &caption);

}  // namespace truba::main_window

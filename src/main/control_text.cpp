#include "main/control_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "widgets/window_controls.h"

namespace truba::main_window {

void SelectRowSilently(QComboBox *list, int row)
{
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(row);
}

void SetFieldText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);  // textChanged runs the handler
}

void SetHint(QWidget *control, const QString &hint)
{
    control->setToolTip(hint);
    control->setToolTipDuration(widgets::kHintHideDelayMs);
}

QSize CaptionSize(const QLabel *label, const QString &caption)
{
    // What QLabel::sizeForWidth(-1) lays out for plain text with no margin,
    // indent, frame or mnemonic: its vertical and horizontal centring are
    // left out there too.
    const int flags = label->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    return label->fontMetrics().boundingRect(0, 0, 2000, 2000, flags, caption).size();
}

void SetLabelCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    label->resize(CaptionSize(label, caption));
}

}  // namespace truba::main_window

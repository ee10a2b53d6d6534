#include "widgets/window_controls.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalBlocker>

QImage ReadPicture(const QString &file, const char *format)
{
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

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

bool IsPlainEnter(const QKeyEvent *key)
{
    const auto modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

void SetHint(QWidget *control, const QString &hint)
{
    control->setToolTip(hint);
    control->setToolTipDuration(kHintHideDelayMs);
}

namespace {

class WindowStyle : public QProxyStyle {
public:
    int styleHint(
        StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintShowDelayMs;
        // Application-wide, so no list needs a style of its own: a list's own
        // style would build its drop-down at once.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QStyle *NewWindowStyle()
{
    return new WindowStyle;
}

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

QFont WindowFont(int pixelSize, bool bold)
{
    // Looked up once, by name: QFontDatabase::hasFamily first runs the name
    // through every fontconfig rule (about a millisecond per question), and
    // the rules only ever add "sans-serif" after this name.
    static const QString family = [] {
        const QString original = QStringLiteral("MS Sans Serif");
        return QFontDatabase::families().contains(original, Qt::CaseInsensitive) ? original
                                                                                 : QStringLiteral("Liberation Sans");
    }();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

SchemePicture::SchemePicture(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SchemePicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftPressedHere_ = true;
    event->accept();
}

void SchemePicture::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    const QPoint pos = event->position().toPoint();
    bool counts = false;
    if (button == Qt::LeftButton) {
        counts = leftPressedHere_;
        leftPressedHere_ = false;
    } else if (button == Qt::RightButton || button == Qt::MiddleButton) {
        counts = rect().contains(pos);
    }
    event->accept();
    if (counts && !ignoresClicks_)
        emit mouseUp(button, event->modifiers(), pos.x(), pos.y());
}

LedBar::LedBar(QWidget *parent)
    : QWidget(parent)
{
}

void LedBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
}

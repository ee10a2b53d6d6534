#include "widgets/window_controls.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QKeyEvent>
#include <QProxyStyle>

namespace truba::widgets {

QImage ReadPicture(const QString &file, const char *format)
{
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

bool IsPlainEnter(const QKeyEvent *key)
{
    const auto modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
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

}  // namespace truba::widgets

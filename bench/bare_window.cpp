// The least a Qt Widgets program pays to show a window of the calculator's
// size: start-up time and memory are measured against this. With --label it
// also shows one line of text in the calculator's font, to tell apart what
// any window with text pays (fontconfig, FreeType, HarfBuzz) from the rest.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(229, 403);
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        auto *label = new QLabel(QString::fromUtf8("Исходные данные для трубы:"), &window);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        label->setFont(font);
        label->move(8, 8);
    }
    // Centred the way the calculator centres its window, so both pay the same.
    if (const QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return QApplication::exec();
}

// The program block: the application with its icon, the main window, the
// About window, and the event loop until the main window closes.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

#include "about_window.h"
#include "main_window.h"
#include "window_controls.h"

namespace {

// Without a display Qt would abort with a platform-plugin error; say what to do instead.
bool HasDisplay()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

QIcon MainIcon()
{
    QIcon icon(QPixmap::fromImage(ReadPicture(QStringLiteral(":/resources/mainicon.ico"), "ico")));
    icon.addPixmap(QPixmap::fromImage(ReadPicture(QStringLiteral(":/resources/mainicon@2x.png"), "png")));
    return icon;
}

void CentreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    if (!HasDisplay()) {
        std::fputs("truba: no display to show the window on (DISPLAY is not set).\n"
                    "Start it on a desktop, or on a virtual display: xvfb-run -a truba\n",
                    stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TRUBA_VERSION));
    // Qt lays out every new line edit in the application font before the window
    // font reaches it; the same font spares loading a second one.
    QApplication::setFont(WindowFont());
    QApplication::setWindowIcon(MainIcon());

    TfmMain mainWindow;
    fmMain = &mainWindow;
    TfmAbout aboutWindow(&mainWindow);
    fmAbout = &aboutWindow;

    CentreOnScreen(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}

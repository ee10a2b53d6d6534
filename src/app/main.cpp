// The program block: the application with its settings, the main window, and
// the event loop until the main window closes.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "application_setup.h"
#include "main_window.h"
#include "window_place.h"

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
    SetUpApplication();

    TfmMain mainWindow;
    fmMain = &mainWindow;
    // The About window is built on first use (TfmMain::btAboutClick).

    CentreOnScreen(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}

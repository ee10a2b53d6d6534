// The program block: the application with its icon, the main window, the
// About window, and the event loop until the main window closes.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <string>

#include "about_window.h"
#include "display_check.h"
#include "main_window.h"
#include "window_controls.h"

namespace {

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
    if (const std::string problem = DisplayProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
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

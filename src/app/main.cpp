// main(): the application with its settings, the main window, and
// the event loop until the main window closes.
#include <QApplication>

#include <cstdio>
#include <optional>
#include <string>

#include "app/application_setup.h"
#include "app/display_check.h"
#include "main/main_window.h"
#include "widgets/window_place.h"

int main(int argc, char *argv[])
{
    if (const std::string problem = DisplayProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    auto noAnswer = std::make_optional<NoAnswerGuard>();
    QApplication application(argc, argv);
    noAnswer.reset();
    SetUpApplication();

    TfmMain mainWindow;  // builds its About window on first use

    CentreOnScreen(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}

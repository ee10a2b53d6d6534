// main(): the arguments, the display, the application with its settings, the
// main window, and the event loop until the main window closes.
#include <QApplication>

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "app/application_setup.h"
#include "app/display_check.h"
#include "engine/materials.h"
#include "main/main_window.h"
#include "startup/command_line.h"
#include "widgets/window_place.h"

int main(int argc, char *argv[])
{
    // --help and --version answer without a display.
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const truba::startup::CommandLineAnswer command =
        truba::startup::AnswerCommandLine(arguments, TRUBA_VERSION, truba::engine::kMaterialCount);
    if (!command.opensWindow) {
        std::fputs(command.out.c_str(), stdout);
        std::fputs(command.err.c_str(), stderr);
        return command.exitStatus;
    }

    const truba::startup::DisplayNames displays = truba::app::DisplayNamesOfEnvironment();
    const truba::startup::DisplayChoice display = truba::app::CheckDisplay(displays);
    if (!display.problem.empty()) {
        std::fprintf(stderr, "%s\n", display.problem.c_str());
        return 1;
    }
    truba::app::UseDisplayPlatform(display.platform);
    auto failureGuard = std::make_optional<truba::app::PlatformFailureGuard>(displays);
    QApplication application(argc, argv);
    failureGuard.reset();
    truba::app::SetUpApplication();

    truba::main_window::TfmMain mainWindow;  // builds its About window on first use

    truba::widgets::CentreOnScreen(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}

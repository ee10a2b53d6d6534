#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace truba::startup {

// Which display the window opens on, decided before the toolkit starts, and
// the one line the program says when there is none.

enum class DisplayPlatform {
    Chosen,  // the user named a toolkit platform: left as it is
    X11,
    Wayland,
};

// The environment that names the displays; empty where unset.
struct DisplayNames {
    std::string platform;    // QT_QPA_PLATFORM
    std::string x;           // DISPLAY
    std::string wayland;     // WAYLAND_DISPLAY
    std::string runtimeDir;  // XDG_RUNTIME_DIR
};

// What the program can find out about the displays, asked only when needed.
struct DisplayProbes {
    std::function<bool(const std::string &path)> socketExists;
    std::function<bool()> xAnswers;  // connects to DISPLAY
};

struct DisplayChoice {
    DisplayPlatform platform = DisplayPlatform::Chosen;
    std::string problem;  // one line, without its newline; when set, no window opens
};

// A Wayland session's X display (Xwayland) keeps the window on top, is placed
// and decorated by the desktop, so it is preferred; Wayland alone is taken
// when no X display answers.
DisplayChoice ChooseDisplay(const DisplayNames &names, const DisplayProbes &probes);

// WAYLAND_DISPLAY's socket: the value itself when it is a path, else in
// XDG_RUNTIME_DIR. Empty when it cannot be found.
std::string WaylandSocketPath(const DisplayNames &names);

// What went wrong once the toolkit tried the display.
enum class DisplayFailure {
    NoDisplay,        // none named at all
    XNoAnswer,        // DISPLAY named, nothing answered
    WaylandNoAnswer,  // WAYLAND_DISPLAY named, nothing answered
    PluginMissing,    // the toolkit's plugin for the platform is not installed
    PlatformFailed,   // any other platform that could not start
};

// The line for a failure; `plugin` is the toolkit plugin that was tried.
std::string DisplayProblemLine(DisplayFailure failure, const DisplayNames &names, std::string_view plugin = {});

}  // namespace truba::startup

/*
 * Picks the platform for the window from the environment's display names and two probes, and words
 * the line for a display that fails. ChooseDisplay takes the socket path from WaylandSocketPath
 * and asks a probe only where its answer can change the choice. A problem comes back with the
 * choice only when neither a platform nor an X display is named and Wayland is unset or its socket
 * is not found.
 */
#include "startup/display_choice.h"

#include "startup/terminal_text.h"

namespace truba::startup {

namespace {

constexpr std::string_view kVirtualDisplayHint = "start it on a desktop, or on a virtual display: xvfb-run -a truba";

bool IsWaylandPlugin(std::string_view plugin)
{
    // A prefix test, so names such as wayland-egl match too; substr copes with a name shorter than
    // seven characters.
    return plugin.substr(0, 7) == "wayland";
}

}  // namespace

std::string WaylandSocketPath(const DisplayNames &names)
{
    if (names.wayland.empty())
        return {};
    if (names.wayland.front() == '/')
        return names.wayland;
    if (names.runtimeDir.empty())
        return {};
    // wayland-0 in /run/user/1000 gives /run/user/1000/wayland-0.
    return names.runtimeDir + "/" + names.wayland;
}

DisplayChoice ChooseDisplay(const DisplayNames &names, const DisplayProbes &probes)
{
    if (!names.platform.empty())
        return {DisplayPlatform::Chosen, {}};
    if (names.wayland.empty()) {
        if (names.x.empty())
            return {DisplayPlatform::X11, DisplayProblemLine(DisplayFailure::NoDisplay, names)};
        return {DisplayPlatform::X11, {}};
    }
    const std::string socket = WaylandSocketPath(names);
    // An empty path is not probed: it counts as no Wayland display.
    const bool waylandThere = !socket.empty() && probes.socketExists(socket);
    if (!waylandThere) {
        // The X display, if any, is all there is; when it does not answer
        // either, the line names both.
        if (names.x.empty())
            return {DisplayPlatform::Wayland, DisplayProblemLine(DisplayFailure::WaylandNoAnswer, names)};
        return {DisplayPlatform::X11, {}};
    }
    // X is tried only when named; if it does not answer, the Wayland socket found above is the
    // fallback.
    if (!names.x.empty() && probes.xAnswers())
        return {DisplayPlatform::X11, {}};
    return {DisplayPlatform::Wayland, {}};
}

std::string DisplayProblemLine(DisplayFailure failure, const DisplayNames &names, std::string_view plugin)
{
    const std::string wayland = "the Wayland display " + QuotedForTerminal(names.wayland) + " (WAYLAND_DISPLAY)";
    const std::string x = "the X display " + QuotedForTerminal(names.x) + " (DISPLAY)";
    std::string what;
    switch (failure) {
    case DisplayFailure::NoDisplay:
        what = "no display to show the window on (DISPLAY is not set)";
        break;
    case DisplayFailure::XNoAnswer:
        what = names.wayland.empty() ? "nothing answers on " + x : "nothing answers on " + wayland + " nor on " + x;
        break;
    case DisplayFailure::WaylandNoAnswer:
        what = names.x.empty() ? "nothing answers on " + wayland : "nothing answers on " + wayland + " nor on " + x;
        break;
    case DisplayFailure::PluginMissing:
        // Returns at once, without the closing hint: the cure here is a package, not another
        // display.
        if (IsWaylandPlugin(plugin))
            return "truba: the window cannot open on " + wayland +
                ": Qt's Wayland plugin is missing; install the package qt6-wayland";
        what = "Qt's platform plugin " + QuotedForTerminal(plugin) + " is missing";
        break;
    case DisplayFailure::PlatformFailed:
        what = "Qt could not start its platform " + QuotedForTerminal(plugin);
        // The variable is named only when the platform came from it.
        if (!names.platform.empty())
            what += " (QT_QPA_PLATFORM)";
        break;
    }
    return "truba: " + what + "; " + std::string(kVirtualDisplayHint);
}

}  // namespace truba::startup

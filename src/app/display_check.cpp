#include "display_check.h"

#include <cstdlib>

#if defined(__linux__) || defined(__FreeBSD__)
#include <xcb/xcb.h>
#endif

namespace {

const char kVirtualDisplayHint[] = "start it on a desktop, or on a virtual display: xvfb-run -a truba";

bool IsSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::string DisplayProblem()
{
#if defined(__linux__) || defined(__FreeBSD__)
    if (IsSet("QT_QPA_PLATFORM") || IsSet("WAYLAND_DISPLAY"))
        return {};
    if (!IsSet("DISPLAY"))
        return std::string("truba: no display to show the window on (DISPLAY is not set); ") + kVirtualDisplayHint;

    const std::string display = std::getenv("DISPLAY");
    // The same library Qt's X11 plugin connects with, so an answer here means Qt gets one too.
    xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!answers)
        return "truba: nothing answers on the X display \"" + display + "\" (DISPLAY); " + kVirtualDisplayHint;
#endif
    return {};
}

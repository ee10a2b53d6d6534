#include "app/display_check.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

const char kVirtualDisplayHint[] = "start it on a desktop, or on a virtual display: xvfb-run -a truba";

bool IsSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

bool ChecksX11()
{
#if defined(__linux__) || defined(__FreeBSD__)
    return !IsSet("QT_QPA_PLATFORM") && !IsSet("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// Qt's message handler is a plain function, so what it learns lives here.
QtMessageHandler previousHandler = nullptr;
bool xcbRefused = false;

void PassOn(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Qt's X11 plugin warns that it could not connect, the plugin loader warns
// that the plugin failed, and then Qt aborts: the first becomes our line, the
// rest is not said.
void NoAnswerHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QLatin1StringView category(context.category ? context.category : "");
    if (category == QLatin1StringView("qt.qpa.xcb") &&
        message.startsWith(QLatin1StringView("could not connect to display"))) {
        xcbRefused = true;
        return;
    }
    if (!xcbRefused) {
        PassOn(type, context, message);
        return;
    }
    if (type != QtFatalMsg)
        return;
    const char *display = std::getenv("DISPLAY");
    std::fprintf(stderr, "truba: nothing answers on the X display \"%s\" (DISPLAY); %s\n", display ? display : "",
        kVirtualDisplayHint);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

std::string DisplayProblem()
{
    if (ChecksX11() && !IsSet("DISPLAY"))
        return std::string("truba: no display to show the window on (DISPLAY is not set); ") + kVirtualDisplayHint;
    return {};
}

NoAnswerGuard::NoAnswerGuard()
{
    if (!ChecksX11())
        return;
    previousHandler = qInstallMessageHandler(NoAnswerHandler);
    installed_ = true;
}

NoAnswerGuard::~NoAnswerGuard()
{
    if (installed_)
        qInstallMessageHandler(previousHandler);
}

/*
 * Settles which display Qt will use and turns a failed platform start into one line on stderr and
 * exit status 1. The names read from the environment go through CheckDisplay, and the chosen
 * platform is handed to Qt through QT_QPA_PLATFORM, which has to happen before the QApplication is
 * constructed. A PlatformFailureGuard around that construction routes Qt's messages through
 * FailureHandler. Guard and handler share the file-level pointer `watch`, which is set only while
 * a guard lives.
 */
#include "app/display_check.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#if defined(__linux__) || defined(__FreeBSD__)
#include <sys/stat.h>
#endif
#ifdef TRUBA_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace truba::app {

namespace {

using startup::DisplayFailure;
using startup::DisplayPlatform;

// Unset and empty variables both come back as "". The copy also keeps the user's value when
// UseDisplayPlatform later overwrites QT_QPA_PLATFORM.
std::string Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

#if defined(__linux__) || defined(__FreeBSD__)
bool SocketExists(const std::string &path)
{
    // A plain file or directory of that name doesn't count, and a socket found here may still have
    // nobody listening.
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool XAnswers()
{
#ifdef TRUBA_HAS_XCB
    // Null arguments make xcb take the display from DISPLAY. xcb_connect returns a connection
    // object even on failure, so the error is asked for separately and the object is released
    // either way.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
#else
    return false;
#endif
}
#endif

// Qt's message handler is a plain function, so what it learns lives here.
struct FailureWatch {
    DisplayNames names;
    QtMessageHandler previousHandler = nullptr;
    bool failed = false;
    // Stays at this general value when Qt reports a failure without one of the causes NoteFailure
    // recognises.
    DisplayFailure failure = DisplayFailure::PlatformFailed;
    std::string plugin;
};
// One pointer for the whole process, so only one guard may live at a time.
FailureWatch *watch = nullptr;

void PassOn(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (watch && watch->previousHandler)
        watch->previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The name between the first pair of double quotes of a Qt message.
std::string QuotedName(const QString &message)
{
    // For a text such as: plugin "xcb" in "", the result is xcb. With fewer than two quotes it is
    // empty, and FailureHandler then uses the platform from the environment.
    const qsizetype open = message.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : message.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? std::string() : message.mid(open + 1, close - open - 1).toStdString();
}

// Qt warns why a platform failed, the plugin loader that it failed, and
// then Qt aborts: the first tells which line to say, the rest is not said.
bool NoteFailure(const QLatin1StringView category, const QString &message)
{
    if (category == QLatin1StringView("qt.qpa.xcb") &&
        message.startsWith(QLatin1StringView("could not connect to display"))) {
        watch->failure = DisplayFailure::XNoAnswer;
        return watch->failed = true;
    }
    // Qt's Wayland plugin says this without a category.
    if (message.startsWith(QLatin1StringView("Failed to create wl_display"))) {
        watch->failure = DisplayFailure::WaylandNoAnswer;
        return watch->failed = true;
    }
    if (category != QLatin1StringView("qt.qpa.plugin"))
        return false;
    if (message.startsWith(QLatin1StringView("Could not find the Qt platform plugin"))) {
        watch->failure = DisplayFailure::PluginMissing;
        watch->plugin = QuotedName(message);
        return watch->failed = true;
    }
    if (message.startsWith(QLatin1StringView("Could not load the Qt platform plugin"))) {
        // A cause noted earlier keeps its own failure kind and plugin name; this message fills in
        // the name only when it is the first sign of trouble.
        if (!watch->failed)
            watch->plugin = QuotedName(message);
        return watch->failed = true;
    }
    return false;
}

void FailureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QLatin1StringView category(context.category ? context.category : "");
    if (NoteFailure(category, message))
        return;
    // The fatal message counts by itself, even if no earlier warning was recognised.
    const bool noPlatform = type == QtFatalMsg && message.contains(QLatin1StringView("no Qt platform plugin"));
    if (!watch->failed && !noPlatform) {
        PassOn(type, context, message);
        return;
    }
    // Once a failure is noted, further messages are swallowed until the fatal one, which prints
    // the single line.
    if (type != QtFatalMsg)
        return;
    std::string plugin = watch->plugin;
    if (plugin.empty())
        plugin = watch->names.platform;
    const std::string line = startup::DisplayProblemLine(watch->failure, watch->names, plugin);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // Returning from a fatal message would let Qt abort. _Exit runs no destructors or exit
    // handlers and need not flush streams, hence the fflush before it.
    std::_Exit(1);
}

}  // namespace

DisplayNames DisplayNamesOfEnvironment()
{
    return {Environment("QT_QPA_PLATFORM"), Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"),
        Environment("XDG_RUNTIME_DIR")};
}

DisplayChoice CheckDisplay(const DisplayNames &names)
{
#if defined(__linux__) || defined(__FreeBSD__)
    // The two functions are passed as probes, so ChooseDisplay itself touches neither the file
    // system nor the X server directly.
    return ChooseDisplay(names, {SocketExists, XAnswers});
#else
    (void)names;
    return {};
#endif
}

void UseDisplayPlatform(startup::DisplayPlatform platform)
{
    if (platform == DisplayPlatform::X11)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (platform == DisplayPlatform::Wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
}

PlatformFailureGuard::PlatformFailureGuard(DisplayNames names)
{
#if defined(__linux__) || defined(__FreeBSD__)
    // `watch` is filled before the handler is installed, because FailureHandler dereferences it
    // without a check.
    watch = new FailureWatch;
    watch->names = std::move(names);
    watch->previousHandler = qInstallMessageHandler(FailureHandler);
#else
    (void)names;
#endif
}

PlatformFailureGuard::~PlatformFailureGuard()
{
    if (!watch)
        return;
    // The previous handler goes back first, so no message can reach FailureHandler after `watch`
    // is freed.
    qInstallMessageHandler(watch->previousHandler);
    delete watch;
    watch = nullptr;
}

}  // namespace truba::app

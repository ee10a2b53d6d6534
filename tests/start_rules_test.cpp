// How the program starts: its arguments, the display it opens on, and the
// one line it says when it cannot open one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/command_line.h"
#include "startup/display_choice.h"

using namespace truba::startup;

namespace {

// Not the material table's count, which this layer does not see: the help
// says whatever count it is given (FactsInTexts holds the program's to the table).
constexpr int kMaterialCount = 12;

// The rows fix three rules. With several known arguments the help wins over the version here, but
// one unknown argument refuses the whole list, even after --help, with status 2 and nothing on
// standard output. A refused argument is quoted with control characters, quotes and backslashes as
// \x and two hex digits, while the bytes of Cyrillic letters pass unchanged.
TEST(CommandLineTest, AnswersHelpVersionAndRefusesAnythingElse)
{
    const struct {
        std::vector<std::string_view> arguments;
        bool opensWindow;
        const char *out;  // a part of standard output ("" = nothing)
        std::string err;  // all of standard error
        int status;
    } cases[] = {
        {{}, true, "", "", 0},
        {{"--version"}, false, "truba 2.0.4.0\n", "", 0},
        {{"--help"}, false, "man truba", "", 0},
        {{"--help", "--version"}, false, "Usage: truba", "", 0},
        {{"-h"}, false, "", "truba: unknown argument \"-h\"; see truba --help\n", 2},
        {{"--help", "extra"}, false, "", "truba: unknown argument \"extra\"; see truba --help\n", 2},
        {{"-platform"}, false, "", "truba: unknown argument \"-platform\"; see truba --help\n", 2},
        {{""}, false, "", "truba: unknown argument \"\"; see truba --help\n", 2},
        // One line, whatever the argument holds.
        {{"a\nb\x1b[2J\"\\"}, false, "", "truba: unknown argument \"a\\x0ab\\x1b[2J\\x22\\x5c\"; see truba --help\n",
            2},
        {{"труба"}, false, "", "truba: unknown argument \"труба\"; see truba --help\n", 2},
    };
    for (const auto &c : cases) {
        // The empty list needs its own label, since front() on an empty vector is undefined.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : std::string(c.arguments.front()));
        const CommandLineAnswer answer = AnswerCommandLine(c.arguments, "2.0.4.0", kMaterialCount);
        EXPECT_EQ(c.opensWindow, answer.opensWindow);
        EXPECT_EQ(c.err, answer.err);
        EXPECT_EQ(c.status, answer.exitStatus);
        // An empty expectation has to be compared whole: find("") succeeds at position 0 in any
        // text, so searching would let unwanted output pass.
        if (*c.out)
            EXPECT_NE(std::string::npos, answer.out.find(c.out)) << answer.out;
        else
            EXPECT_EQ("", answer.out);
    }
}

TEST(CommandLineTest, HelpSaysWhatTheProgramIsAndThatItTakesNoArguments)
{
    const std::string help = AnswerCommandLine({"--help"}, "2.0.4.0", kMaterialCount).out;
    // Built from the same constant that is passed in, so the test fails if the help carries a
    // fixed count of its own. The string must be a named variable because the loop below holds
    // only its c_str().
    const std::string materials = "pipes in " + std::to_string(kMaterialCount) + " materials";
    for (const char *part : {"--help", "--version", "no other arguments", "pipe", materials.c_str(), "man truba"})
        EXPECT_NE(std::string::npos, help.find(part)) << part;
}

constexpr DisplayPlatform kChosen = DisplayPlatform::Chosen;
constexpr DisplayPlatform kX11 = DisplayPlatform::X11;
constexpr DisplayPlatform kWayland = DisplayPlatform::Wayland;

// The rows describe an order of decisions. A platform named by the user is taken without asking
// anything. Otherwise a Wayland display whose socket exists is a candidate, and X is asked only if
// it is named too; X wins if it answers. With no usable Wayland display a named X display is taken
// unasked. A problem line appears only when neither can be used.
TEST(DisplayChoiceTest, EnvironmentInPlatformOut)
{
    const struct {
        const char *name;
        // In order: the Qt platform, the X display, the Wayland display and the runtime folder. An
        // empty string stands for a name that is not set.
        DisplayNames names;
        // This is what the fake probe replies, not a promise that it is asked. The row without a
        // runtime folder keeps it true and still expects a problem, because a bare name like
        // "wayland-0" cannot be located without the folder.
        bool socketThere;  // the Wayland socket exists
        bool xAnswers;
        DisplayPlatform platform;
        const char *problem;  // "" = none
        // Checked in both directions: asking X when its answer cannot matter fails a row just as
        // not asking does.
        bool asksX;           // whether the X display was asked
    } cases[] = {
        {"user's platform", {"offscreen", "", "", ""}, false, false, kChosen, "", false},
        {"user's wayland", {"wayland", ":0", "wayland-0", "/run/user/1"}, true, true, kChosen, "", false},
        {"X11 session", {"", ":0", "", "/run/user/1"}, false, true, kX11, "", false},
        {"X11, dead display: Qt's connection tells", {"", ":917", "", ""}, false, false, kX11, "", false},
        {"nothing named", {"", "", "", ""}, false, false, kX11,
            "truba: no display to show the window on (DISPLAY is not set); start it on a desktop, or on a virtual "
            "display: xvfb-run -a truba",
            false},
        {"GNOME or KDE Wayland with Xwayland", {"", ":0", "wayland-0", "/run/user/1"}, true, true, kX11, "", true},
        {"Wayland, X display dead", {"", ":5", "wayland-0", "/run/user/1"}, true, false, kWayland, "", true},
        {"Wayland only", {"", "", "wayland-0", "/run/user/1"}, true, false, kWayland, "", false},
        {"Wayland by path", {"", "", "/tmp/wl/socket", ""}, true, false, kWayland, "", false},
        {"Wayland without a runtime folder", {"", "", "wayland-0", ""}, true, false, kWayland,
            "truba: nothing answers on the Wayland display \"wayland-0\" (WAYLAND_DISPLAY); start it on a desktop, "
            "or on a virtual display: xvfb-run -a truba",
            false},
        {"no Wayland socket, no X", {"", "", "wl-nothing", "/run/user/1"}, false, false, kWayland,
            "truba: nothing answers on the Wayland display \"wl-nothing\" (WAYLAND_DISPLAY); start it on a "
            "desktop, or on a virtual display: xvfb-run -a truba",
            false},
        {"no Wayland socket, X named", {"", ":0", "wl-nothing", "/run/user/1"}, false, true, kX11, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> socketsAsked;
        bool xAsked = false;
        // The two probes are fakes that record the call and return the row's answer, so no row
        // depends on the displays of the machine running the test. The first is asked about a
        // socket path, the second about the X display.
        const DisplayChoice choice = ChooseDisplay(c.names,
            {[&](const std::string &path) {
                 socketsAsked.push_back(path);
                 return c.socketThere;
             },
                [&] {
                    xAsked = true;
                    return c.xAnswers;
                }});
        EXPECT_EQ(c.platform, choice.platform);
        EXPECT_EQ(c.problem, choice.problem);
        EXPECT_EQ(c.asksX, xAsked);
        // A bare name is looked for in the runtime folder, and a full path such as /tmp/wl/socket
        // is used as it stands. This limits which paths may be asked about; it does not require
        // that one was asked.
        for (const std::string &path : socketsAsked)
            EXPECT_TRUE(path == "/run/user/1/" + c.names.wayland || path == c.names.wayland) << path;
    }
}

// The wording depends on the failure and on the names together: XNoAnswer mentions only X for x,
// but both displays for both, and PluginMissing differs between Wayland and X. Lines are compared
// whole, so a change of punctuation fails here too.
TEST(DisplayChoiceTest, ProblemLinesNameTheDisplayTriedInOneLine)
{
    const DisplayNames x{"", ":917", "", ""};
    const DisplayNames both{"", ":5", "wl-0", "/run/user/1"};
    const DisplayNames wayland{"", "", "wl-0", "/run/user/1"};
    const DisplayNames chosen{"wayland", "", "", ""};
    // The line break in the name must come out as \x0a, or the message would spread over two
    // lines.
    const DisplayNames strange{"", "\n:1", "", ""};
    // Ends each expected line except the one for the missing Wayland plugin, which names a package
    // to install instead.
    const std::string hint = "; start it on a desktop, or on a virtual display: xvfb-run -a truba";
    const struct {
        DisplayFailure failure;
        // A reference, so the name sets above have to be named variables that live as long as the
        // table.
        const DisplayNames &names;
        const char *plugin;
        std::string line;
    } cases[] = {
        {DisplayFailure::XNoAnswer, x, "xcb", "truba: nothing answers on the X display \":917\" (DISPLAY)" + hint},
        {DisplayFailure::XNoAnswer, both, "xcb",
            "truba: nothing answers on the Wayland display \"wl-0\" (WAYLAND_DISPLAY) nor on the X display \":5\" "
            "(DISPLAY)" +
                hint},
        {DisplayFailure::WaylandNoAnswer, wayland, "wayland",
            "truba: nothing answers on the Wayland display \"wl-0\" (WAYLAND_DISPLAY)" + hint},
        {DisplayFailure::PluginMissing, wayland, "wayland",
            "truba: the window cannot open on the Wayland display \"wl-0\" (WAYLAND_DISPLAY): Qt's Wayland plugin "
            "is missing; install the package qt6-wayland"},
        {DisplayFailure::PluginMissing, x, "xcb", "truba: Qt's platform plugin \"xcb\" is missing" + hint},
        {DisplayFailure::PlatformFailed, chosen, "wayland",
            "truba: Qt could not start its platform \"wayland\" (QT_QPA_PLATFORM)" + hint},
        {DisplayFailure::XNoAnswer, strange, "xcb",
            "truba: nothing answers on the X display \"\\x0a:1\" (DISPLAY)" + hint},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.line, DisplayProblemLine(c.failure, c.names, c.plugin));
    }
}

}  // namespace

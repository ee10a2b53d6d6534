/*
 * Turns the arguments into an answer for the caller to act on: open the window, or give a text for
 * one of the two outputs and an exit status. Nothing is printed here.
 */
#include "startup/command_line.h"

#include "startup/terminal_text.h"

namespace truba::startup {

namespace {

std::string Usage(int materialCount)
{
    return "Usage: truba [--help | --version]\n"
           "Opens the window of the pipe mass calculator: the theoretical mass of\n"
           "round, rectangular and square metal pipes in " +
        std::to_string(materialCount) +
        " materials, in Russian.\n"
        "It takes no other arguments.\n"
        "\n"
        "  --help     show this text and exit\n"
        "  --version  show the version and exit\n"
        "\n"
        "See the manual page: man truba\n";
}

}  // namespace

CommandLineAnswer AnswerCommandLine(
    const std::vector<std::string_view> &arguments, std::string_view version, int materialCount)
{
    CommandLineAnswer answer;
    // Every argument is checked before one is answered, so --help followed by an unknown argument
    // gives status 2 and no help text.
    for (const std::string_view argument : arguments) {
        if (argument != "--help" && argument != "--version") {
            answer.opensWindow = false;
            answer.err = "truba: unknown argument " + QuotedForTerminal(argument) + "; see truba --help\n";
            answer.exitStatus = 2;
            return answer;
        }
    }
    if (arguments.empty())
        return answer;
    answer.opensWindow = false;
    // The first argument decides: --version --help gives the version.
    if (arguments.front() == "--help")
        answer.out = Usage(materialCount);
    else
        answer.out = "truba " + std::string(version) + "\n";
    return answer;
}

}  // namespace truba::startup

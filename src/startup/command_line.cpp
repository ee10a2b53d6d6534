#include "startup/command_line.h"

#include "startup/terminal_text.h"

namespace truba::startup {

namespace {

constexpr std::string_view kUsage = "Usage: truba [--help | --version]\n"
                                    "Opens the window of the pipe mass calculator: the theoretical mass of\n"
                                    "round, rectangular and square metal pipes in 27 materials, in Russian.\n"
                                    "It takes no other arguments.\n"
                                    "\n"
                                    "  --help     show this text and exit\n"
                                    "  --version  show the version and exit\n"
                                    "\n"
                                    "See the manual page: man truba\n";

}  // namespace

CommandLineAnswer AnswerCommandLine(const std::vector<std::string_view> &arguments, std::string_view version)
{
    CommandLineAnswer answer;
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
    if (arguments.front() == "--help")
        answer.out = kUsage;
    else
        answer.out = "truba " + std::string(version) + "\n";
    return answer;
}

}  // namespace truba::startup

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace truba::startup {

// What the program does with its arguments: it takes none but the two every
// Linux command answers without a display.
struct CommandLineAnswer {
    bool opensWindow = true;  // no arguments: the calculator as usual
    std::string out;          // for standard output (help, version)
    std::string err;          // for standard error (an argument it does not know)
    int exitStatus = 0;       // when it opens no window
};

// `arguments` without the program's own name; the help names the count of
// the material table, which this layer does not see.
CommandLineAnswer AnswerCommandLine(
    const std::vector<std::string_view> &arguments, std::string_view version, int materialCount);

}  // namespace truba::startup

#pragma once

#include <string>
#include <string_view>

namespace truba::startup {

// A name from outside (an argument, an environment value) in double quotes,
// safe on one terminal line: control characters, quotes and backslashes
// become \xNN, so the name can neither break the line nor move the cursor.
std::string QuotedForTerminal(std::string_view name);

}  // namespace truba::startup

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace truba::cli {

// The system's reason for a failed call, as one line of UTF-8.
std::string ReasonOf(int error);

#ifdef _WIN32
// The reason of a failed Windows call (GetLastError).
std::string WindowsReasonOf(unsigned long error);

// A UTF-8 text as Windows' wide calls take it.
std::wstring Wide(std::string_view utf8);
#endif

// The command's arguments in UTF-8: on Windows from the wide command line,
// since argv holds them in the ANSI code page.
std::vector<std::string> Utf8Arguments(int argc, char *argv[]);

}  // namespace truba::cli

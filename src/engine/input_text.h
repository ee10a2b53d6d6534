#pragma once

#include <string>
#include <string_view>

namespace truba::engine {

// The calculator's reading of a typed size: the first comma becomes the
// decimal point, and at most 99 characters after it are kept. Characters are
// counted as code points, so a multi-byte character is never cut. UTF-8.
std::string CommaToPoint(std::string_view text);

}  // namespace truba::engine

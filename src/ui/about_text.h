#pragma once

#include <string>
#include <vector>

namespace truba::ui {

// The explanation shown in the About window, one entry per line (UTF-8). The
// density lines are built from the material table so the two cannot disagree.
std::vector<std::string> AboutLines();

// The same lines joined by line breaks, as the window shows them.
std::string AboutText();

}  // namespace truba::ui

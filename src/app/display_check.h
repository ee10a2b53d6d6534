// Whether the window has somewhere to appear, checked before Qt starts: Qt's
// platform plugin aborts with a message that suggests reinstalling.
#pragma once

#include <string>

// Empty when a display answers (or the user named a Qt platform or a Wayland
// display, which Qt then opens itself); otherwise one line saying which
// display was tried and what to do.
std::string DisplayProblem();

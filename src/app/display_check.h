// Whether the window has somewhere to appear. Qt's platform plugin would
// abort with a message that suggests reinstalling; the program says instead,
// in one line, which display it tried, and exits with status 1.
#pragma once

#include <QtGlobal>

#include <string>

// Before Qt starts: empty unless no display is named at all (or the user
// named a Qt platform or a Wayland display, which Qt then opens itself).
std::string DisplayProblem();

// While it lives, an X display that does not answer Qt's connection ends
// the program the same way. Qt's own connection is the question: asking the
// server first would cost a second connection, about a millisecond, on every
// start.
class NoAnswerGuard {
public:
    NoAnswerGuard();
    ~NoAnswerGuard();
    NoAnswerGuard(const NoAnswerGuard &) = delete;
    NoAnswerGuard &operator=(const NoAnswerGuard &) = delete;

private:
    bool installed_ = false;
};

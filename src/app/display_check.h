// Whether the window has somewhere to appear, and which display it takes in
// a Wayland session. Qt's platform plugin would abort with a message that
// suggests reinstalling; the program says instead, in one line, which display
// it tried, and exits with status 1.
#pragma once

#include "startup/display_choice.h"

namespace truba::app {

using startup::DisplayChoice;
using startup::DisplayNames;

// The displays the environment names.
DisplayNames DisplayNamesOfEnvironment();

// Before Qt starts: the display to open, or the line why there is none. An X
// display is asked only in a Wayland session that names one too.
DisplayChoice CheckDisplay(const DisplayNames &names);

// Tells Qt the platform chosen (a platform the user named stays as it is).
void UseDisplayPlatform(startup::DisplayPlatform platform);

// While it lives, a platform that Qt cannot start (a display that does not
// answer, a missing plugin) ends the program with the line for it instead of
// Qt's abort. Qt's own connection is the question: asking an X server first
// would cost a second connection, about a millisecond, on every start.
class PlatformFailureGuard {
public:
    explicit PlatformFailureGuard(DisplayNames names);
    ~PlatformFailureGuard();
    PlatformFailureGuard(const PlatformFailureGuard &) = delete;
    PlatformFailureGuard &operator=(const PlatformFailureGuard &) = delete;
};

}  // namespace truba::app

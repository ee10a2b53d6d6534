#pragma once

namespace truba::app {

// The name of the program's desktop entry, without ".desktop": docks and
// Wayland sessions match the window to its entry and icon by it.
inline constexpr char kDesktopFileName[] = "io.github.truba.calculator";

// Application-wide settings, made once before the first window: version,
// font, icon, desktop entry, Qt's own texts in the user's language, hint
// timing and the main window's role for screen readers.
void SetUpApplication();

}  // namespace truba::app

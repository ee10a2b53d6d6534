#pragma once

namespace truba::widgets {

// Lets screen readers see a window made straight from QWidget (the main
// window) as a frame; as a plain widget it would read as a filler.
void InstallAccessibleRoles();

}  // namespace truba::widgets

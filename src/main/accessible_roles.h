#pragma once

// Lets screen readers see the main window as a frame; as a plain widget it
// would read as a filler.
void InstallAccessibleRoles();

#pragma once
// The start-up steps that belong to other subsystems, called by CUpgradeApp::InitInstance.
// Built into the executable with the application object, so the shell library itself does not
// depend on the portal, version or ui libraries.
#include <windows.h>

namespace kd::startup {

// Patch option, locale and game-manager check; shows its own message and returns false to end.
bool PreparePortal();

// Runs the splash modally; returns its end result (IDOK goes on, IDCANCEL ends the run).
INT_PTR RunSplash();

// Runs the main launcher window modally.
void RunMainWindow();

}  // namespace kd::startup

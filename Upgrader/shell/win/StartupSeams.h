#pragma once
// The start-up steps that belong to other subsystems, called by CUpgradeApp::InitInstance with
// the values each needs.
#include <windows.h>

#include <optional>

#include "ui/win/UpgradeDlg.h"
#include "version/win/VersionCheck.h"

namespace kd::startup {

// Patch option, locale and game-manager check; shows its own message and returns false to end.
bool PreparePortal();

struct SplashOutcome {
  INT_PTR result = IDCANCEL;     // IDOK goes on to the main window, IDCANCEL ends the run
  std::optional<int> maintenance;  // the service's maintenance flag, when it sent one
};
// Runs the splash modally; its first tick deletes the stale files and starts the version check.
SplashOutcome RunSplash(const kd::version::VersionCheckInputs& inputs);

// Runs the main launcher window modally, as the application's main window.
void RunMainWindow(const kd::MainWindowContext& context);

}  // namespace kd::startup

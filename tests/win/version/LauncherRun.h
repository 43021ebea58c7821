#pragma once
// Runs the launcher to its end like RunAndAnswer, but answers only message boxes: the splash is
// a dialog too, and pressing a button on it would end it before its version check. A run that
// reaches the main window is ended there.
#include <windows.h>

#include <string>
#include <vector>

#include "support/ProcessWindows.h"

namespace kdtest {

struct SeenMessage {
  SeenDialog dialog;
  DWORD afterMs = 0;  // since the launcher was started
};

struct LauncherRunResult {
  bool exited = false;
  DWORD exitCode = 0;
  std::vector<SeenMessage> messages;  // every message box, in order of appearance
  bool sawSplash = false;
  SIZE splashSize{};  // outer size of the splash window as first seen
  // The main window opened; the run was ended there (what follows is other tests' business).
  bool sawMainWindow = false;

  // The launcher ended by itself, or reached its main window.
  bool Ended() const { return exited || sawMainWindow; }
};

// The splash: a dialog without buttons, captioned "Kardune" once it has initialised.
bool IsSplash(const SeenDialog& dialog);

// The main window: a dialog captioned "Kardune" with buttons.
bool IsMainWindow(const SeenDialog& dialog);

LauncherRunResult RunLauncher(const RunOptions& options);

}  // namespace kdtest

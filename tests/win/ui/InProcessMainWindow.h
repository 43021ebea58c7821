#pragma once
// The main window run in the test's own process, from the resources the test program carries
// (some programs leave a skin resource out), against the stand-in web service.
#include <windows.h>

#include <functional>
#include <string>

#include "start/LaunchState.h"
#include "support/TestInstall.h"
#include "ui/win/UpgradeDlg.h"
#include "version/VersionService.h"

namespace kdtest {

// A context as the start-up builds it: the launcher of `install` started with `arguments`, the
// web pages on `service`.
kd::MainWindowContext ContextFor(const TestInstall& install, const VersionService& service, const kd::LaunchState& launch);

// Runs the window modally on this thread while `driver` runs on another thread (it gets the
// window thread's id); returns the dialog's result.
INT_PTR RunMainWindow(const kd::MainWindowContext& context, const std::function<void(DWORD uiThread)>& driver);

// A visible dialog of the thread: the main window (no caption until it has initialised) or a
// message box (caption "Error" here: no application object names the process).
HWND WaitForMessageBox(DWORD thread, DWORD timeoutMs = 10000);
HWND WaitForMainDialog(DWORD thread, DWORD timeoutMs = 10000);

// Ends the window the way the player does: Exit, then Yes on the question.
void ExitWithYes(DWORD thread, HWND main);

}  // namespace kdtest

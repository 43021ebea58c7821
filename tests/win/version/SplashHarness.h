#pragma once
// In-process splash tests: the splash runs the launcher's version check against the stand-in
// service.
#include <windows.h>

#include <functional>
#include <string>

#include "support/ProcessWindows.h"
#include "version/win/DlgSplash.h"

namespace kdtest {

class VersionService;

// The launcher's version check against this service, as the start-up hands it to the splash.
kd::version::VersionCheck CheckAgainst(const VersionService& service);

// Waits (up to timeoutMs) for a visible top-level window of a thread that satisfies match.
HWND WaitForThreadWindow(DWORD threadId, const std::function<bool(HWND)>& match, DWORD timeoutMs);

std::string WindowTextOf(HWND hwnd);

// Waits (up to 10 s) for a message box of the thread, reads it and presses its OK; the box as
// read, or an empty one when none came.
SeenDialog AnswerMessageBox(DWORD threadId);
// Whether a dialog has any push button (message boxes do, the splash does not).
bool HasButton(HWND hwnd);

}  // namespace kdtest

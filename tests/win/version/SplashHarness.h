#pragma once
// In-process splash tests: the launcher's version check runs against the stand-in service
// found through an Endpoints.cfg written beside the test program.
#include <windows.h>

#include <functional>
#include <string>

namespace kdtest {

// Writes Endpoints.cfg beside this test program (read once, at the first check).
void WriteEndpointsBesideProgram(const std::string& content);

// Waits (up to timeoutMs) for a visible top-level window of a thread that satisfies match.
HWND WaitForThreadWindow(DWORD threadId, const std::function<bool(HWND)>& match, DWORD timeoutMs);

std::string WindowTextOf(HWND hwnd);
// Whether a dialog has any push button (message boxes do, the splash does not).
bool HasButton(HWND hwnd);

}  // namespace kdtest

/*
 * Window helpers for splash tests: WaitForThreadWindow polls a thread's visible top-level windows
 * every 10 ms against a predicate, and AnswerMessageBox uses it with HasButton to find a box, read
 * it and click its OK. CheckAgainst builds the launcher's version check with all its addresses on
 * one service's base address.
 */
#include "version/SplashHarness.h"

#include <vector>

#include "portal/win/HXCOClientObject.h"
#include "support/ProcessWindows.h"
#include "version/VersionService.h"
#include "version/win/VersionCheck.h"

namespace kdtest {
namespace {

BOOL CALLBACK Collect(HWND hwnd, LPARAM lp) {
  // Hidden windows never reach the predicate; returning TRUE keeps the enumeration going.
  if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK FindButton(HWND child, LPARAM lp) {
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof(cls));
  if (_stricmp(cls, "Button") == 0) {
    *reinterpret_cast<bool*>(lp) = true;
    // Returning FALSE stops at the first button found.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

kd::version::VersionCheck CheckAgainst(const VersionService& service) {
  const std::string base = service.BaseAddress();
  kd::version::VersionCheckInputs inputs{base + "/quorvane/client_version_check",
                                         {base, base, base, base},
                                         "C:\\Kardune",
                                         "C:\\Kardune\\Upgrader.exe"};
  return kd::version::MakeVersionCheck(inputs, CHXCOClientObject::GetInstance());
}

HWND WaitForThreadWindow(DWORD threadId, const std::function<bool(HWND)>& match, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  do {
    std::vector<HWND> windows;
    EnumThreadWindows(threadId, Collect, reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows)
      if (match(hwnd)) return hwnd;
    Sleep(10);
  } while (GetTickCount64() < deadline);
  return nullptr;
}

std::string WindowTextOf(HWND hwnd) {
  char text[512] = {};
  GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

SeenDialog AnswerMessageBox(DWORD threadId) {
  HWND box = WaitForThreadWindow(threadId, HasButton, 10000);
  if (!box) return {};
  SeenDialog seen = ReadDialog(box);
  // Posted rather than sent, so this thread never waits on the box's own thread.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return seen;
}

bool HasButton(HWND hwnd) {
  bool found = false;
  EnumChildWindows(hwnd, FindButton, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace kdtest

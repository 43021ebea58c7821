/*
 * RunLauncher starts the process and then polls its top-level windows roughly every 10 ms. It
 * records the first splash and its size, and ends the process once the main window appears. Each
 * message box is recorded once and, when options.answer is set, gets a posted click on that
 * button. The loop stops when the process exits or timeoutMs passes. IsSplash and IsMainWindow
 * tell the two "Kardune" dialogs apart only by whether they have buttons.
 */
#include "version/LauncherRun.h"

#include <algorithm>

namespace kdtest {

bool IsSplash(const SeenDialog& dialog) {
  return dialog.className == "#32770" && dialog.buttons.empty() && dialog.caption == "Kardune";
}

bool IsMainWindow(const SeenDialog& dialog) {
  return dialog.className == "#32770" && !dialog.buttons.empty() && dialog.caption == "Kardune";
}

LauncherRunResult RunLauncher(const RunOptions& options) {
  LauncherRunResult result;
  const ULONGLONG start = GetTickCount64();
  RunningProcess process(options);
  if (!process.Started()) return result;
  HANDLE handle =
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, process.Id());
  // Without a handle the result stays all false, exited included.
  if (!handle) return result;
  std::vector<HWND> answered;
  for (;;) {
    for (HWND hwnd : TopLevelWindowsOf(process.Id())) {
      // A box that was already answered can still be listed while it closes, so this keeps it from
      // being recorded or clicked twice.
      if (std::find(answered.begin(), answered.end(), hwnd) != answered.end()) continue;
      SeenDialog dialog = ReadDialog(hwnd);
      if (!result.sawSplash && IsSplash(dialog)) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        result.sawSplash = true;
        result.splashSize = SIZE{r.right - r.left, r.bottom - r.top};
      }
      if (IsMainWindow(dialog)) {
        result.sawMainWindow = true;
        // This break only leaves the window loop; the check below then ends the run.
        break;
      }
      // The splash has no buttons, so it is skipped here and never answered.
      if (dialog.className != "#32770" || dialog.buttons.empty()) continue;
      answered.push_back(hwnd);
      result.messages.push_back(SeenMessage{dialog, static_cast<DWORD>(GetTickCount64() - start)});
      if (options.answer != 0) {
        HWND button = GetDlgItem(hwnd, options.answer);
        // Posted, not sent: a message sent to another process's window can block under Wine.
        if (button) PostMessageA(button, BM_CLICK, 0, 0);
      }
    }
    if (result.sawMainWindow) {
      TerminateProcess(handle, 0);
      // Waits up to 5 s for the termination before the handle is closed.
      WaitForSingleObject(handle, 5000);
      break;
    }
    // This 10 ms wait also sets the polling interval.
    if (WaitForSingleObject(handle, 10) == WAIT_OBJECT_0) {
      result.exited = true;
      GetExitCodeProcess(handle, &result.exitCode);
      break;
    }
    if (GetTickCount64() - start >= options.timeoutMs) break;
  }
  CloseHandle(handle);
  return result;
}

}  // namespace kdtest

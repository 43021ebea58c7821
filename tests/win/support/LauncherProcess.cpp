/*
 * Starts the launcher under a rebuilt environment, keeps its process handle and finds its windows
 * by polling the visible top-level windows of its process id against GetTickCount64 deadlines.
 * RunLauncher builds on these: it reads each window, records the splash, presses a button once on
 * each new message box, and stops at the main window, the launcher's exit or the time-out.
 */
#include "support/LauncherProcess.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "framework/TextConvert.h"

namespace kdtest {
namespace {

// The test's environment with some variables replaced, as a block for CreateProcess.
std::vector<char> EnvironmentBlock(const std::vector<std::pair<std::string, std::string>>& changes) {
  // Keys are upper-cased names, so a change to "Lang" replaces an inherited "LANG", and the block
  // is written in the map's sorted key order.
  std::map<std::string, std::string> variables;  // upper-case name -> "Name=value"
  auto upper = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
    return s;
  };
  if (char* strings = GetEnvironmentStringsA()) {
    for (const char* p = strings; *p; p += strlen(p) + 1) {
      const std::string entry = p;
      // The search starts at index 1, so a name beginning with '=' keeps that character.
      const size_t eq = entry.find('=', 1);
      if (eq != std::string::npos) variables[upper(entry.substr(0, eq))] = entry;
    }
    FreeEnvironmentStringsA(strings);
  }
  for (const auto& [name, value] : changes) variables[upper(name)] = name + "=" + value;
  std::vector<char> block;
  for (const auto& [key, entry] : variables) {
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back('\0');
  }
  // This extra NUL after the last entry ends the block.
  block.push_back('\0');
  return block;
}

// Presses a button of another process's dialog, if it has one of that id. Posted, not sent: a
// message sent to another process's window can block under Wine.
void Press(HWND dialog, int buttonId) {
  if (HWND button = GetDlgItem(dialog, buttonId)) PostMessageA(button, BM_CLICK, 0, 0);
}

}  // namespace

bool IsSplash(const SeenDialog& dialog) {
  return dialog.className == "#32770" && dialog.buttons.empty() && dialog.caption == "Kardune";
}

bool IsMainWindow(const SeenDialog& dialog) {
  return dialog.className == "#32770" && !dialog.buttons.empty() && dialog.caption == "Kardune";
}

LauncherProcess::LauncherProcess(const LauncherStart& start) {
  // The ANSI texts go through the code page as CreateProcessA would take them.
  const std::wstring exe = start.wideExe.empty() ? kd::NarrowToWide(start.exe) : start.wideExe;
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!start.arguments.empty()) commandLine += L" " + kd::NarrowToWide(start.arguments);
  const std::wstring cwd = kd::NarrowToWide(start.workingDirectory);
  std::vector<char> environment = EnvironmentBlock(start.environment);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  // No CREATE_UNICODE_ENVIRONMENT flag is passed, so the char block is read as ANSI text; the
  // command line must be writable, which data() of a non-const wstring gives.
  if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, environment.data(),
                     cwd.empty() ? nullptr : cwd.c_str(), &si, &pi)) {
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    id_ = pi.dwProcessId;
  }
}

LauncherProcess::~LauncherProcess() {
  if (!process_) return;
  // A zero wait that times out means the launcher still runs; it is terminated with code 99 and
  // given up to 5 s to end before the handle is closed.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

std::vector<HWND> LauncherProcess::Windows() const { return TopLevelWindowsOf(id_); }

HWND LauncherProcess::WaitForWindow(bool (*match)(const SeenDialog&), DWORD timeoutMs) const {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  do {
    for (HWND hwnd : Windows())
      if (match(ReadDialog(hwnd))) return hwnd;
    // The 20 ms wait is both the pause between rounds and the exit check, so an ended launcher
    // returns null at once rather than at the deadline.
    if (!process_ || WaitForSingleObject(process_, 20) == WAIT_OBJECT_0) return nullptr;
  } while (GetTickCount64() < deadline);
  return nullptr;
}

HWND LauncherProcess::WaitForMainWindow(DWORD timeoutMs) {
  // The title is set late in the initialisation, after the outline; centring follows it.
  HWND main = WaitForWindow(IsMainWindow, timeoutMs);
  // Let the initialisation finish (it centres the window after setting the title).
  if (main) Responds(main);
  // Responds serves only as a wait; its result is not checked, so a window that does not answer is
  // still returned.
  return main;
}

HWND LauncherProcess::WaitForNewWindow(const std::vector<HWND>& known, DWORD timeoutMs, bool (*match)(HWND)) const {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  do {
    for (HWND hwnd : Windows()) {
      // Windows in known are skipped, and with no match the first new window is taken; unlike
      // WaitForWindow, this keeps polling after the launcher ends.
      if (std::find(known.begin(), known.end(), hwnd) != known.end()) continue;
      if (!match || match(hwnd)) return hwnd;
    }
    Sleep(20);
  } while (GetTickCount64() < deadline);
  return nullptr;
}

bool LauncherProcess::WaitForExit(DWORD timeoutMs, DWORD* code) const {
  if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return false;
  if (code) GetExitCodeProcess(process_, code);
  return true;
}

LauncherRunResult RunLauncher(const LauncherStart& start, int answer, DWORD timeoutMs) {
  LauncherRunResult result;
  const ULONGLONG started = GetTickCount64();
  LauncherProcess launcher(start);
  if (!launcher.Started()) return result;
  std::vector<HWND> answered;
  for (;;) {
    // answered holds the boxes already handled, so each is pressed once though it may stay open
    // for several rounds.
    for (HWND hwnd : launcher.Windows()) {
      if (std::find(answered.begin(), answered.end(), hwnd) != answered.end()) continue;
      const SeenDialog dialog = ReadDialog(hwnd);
      if (!result.sawSplash && IsSplash(dialog)) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        result.sawSplash = true;
        result.splashSize = SIZE{r.right - r.left, r.bottom - r.top};
      }
      // Checked before the message-box test, since the main window is also a "#32770" with
      // buttons.
      if (IsMainWindow(dialog)) {
        result.sawMainWindow = true;
        break;
      }
      // Skips other classes and the button-less splash, leaving message boxes.
      if (dialog.className != "#32770" || dialog.buttons.empty()) continue;
      answered.push_back(hwnd);
      result.messages.push_back(SeenMessage{dialog, static_cast<DWORD>(GetTickCount64() - started)});
      if (answer != 0) Press(hwnd, answer);
    }
    // A run at its main window is ended when `launcher` goes.
    if (result.sawMainWindow) break;
    // Each round waits up to 10 ms for the exit; a run that times out returns with the launcher
    // still running, and its destructor terminates it.
    if (launcher.WaitForExit(10, &result.exitCode)) {
      result.exited = true;
      break;
    }
    if (GetTickCount64() - started >= timeoutMs) break;
  }
  return result;
}

bool Responds(HWND window, UINT timeoutMs) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &ignored) != 0;
}

bool WaitForProcessEnd(DWORD processId, DWORD timeoutMs) {
  // Only SYNCHRONIZE is asked for; a process that cannot be opened counts as ended.
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (!process) return true;
  const bool ended = WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

}  // namespace kdtest

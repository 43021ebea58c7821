#pragma once
// The one way Wine tests start the real launcher and drive it from outside. A LauncherProcess is
// a launcher run started like a player starts it (its own environment: Wine takes the system
// language from LANG), whose windows a test finds and reads; RunLauncher runs one to its end,
// answering its message boxes. A launcher still running when its object goes is terminated.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "support/ProcessWindows.h"

namespace kdtest {

struct LauncherStart {
  std::string exe;               // full Windows path of Upgrader.exe
  std::string arguments;         // after the quoted program path
  std::string workingDirectory;  // empty: the test's own
  // Variables set for the launcher only ("LANG", "de_DE.UTF-8"): Wine takes its language from them.
  std::vector<std::pair<std::string, std::string>> environment;
  // Instead of exe: a path the ANSI code page cannot name exactly.
  std::wstring wideExe;
};

// The splash: a dialog without buttons, captioned "Kardune" once it has initialised.
bool IsSplash(const SeenDialog& dialog);
// The main window: a dialog captioned "Kardune" with buttons.
bool IsMainWindow(const SeenDialog& dialog);

class LauncherProcess {
public:
  explicit LauncherProcess(const LauncherStart& start);
  ~LauncherProcess();  // a launcher still running is terminated
  LauncherProcess(const LauncherProcess&) = delete;
  LauncherProcess& operator=(const LauncherProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  // A visible top-level window of the launcher that reads as `match` wants (IsSplash,
  // IsMainWindow); null when the launcher ended or the time ran out first. It only reads the
  // windows: it sends them nothing.
  HWND WaitForWindow(bool (*match)(const SeenDialog&), DWORD timeoutMs) const;
  // The main window once it is up and laid out (visible, titled "Kardune", with buttons); null
  // when the launcher ended or the time ran out first. Waits for the initialisation to finish
  // with a message to the window (Responds), which Wine has been seen to block past its time-out
  // while the window is still being set up.
  HWND WaitForMainWindow(DWORD timeoutMs = 20000);
  // Visible top-level windows of the launcher.
  std::vector<HWND> Windows() const;
  // A visible top-level window of the launcher that is not in `known` and satisfies `match`.
  HWND WaitForNewWindow(const std::vector<HWND>& known, DWORD timeoutMs, bool (*match)(HWND) = nullptr) const;
  // True when the launcher ended within the time; its exit code then in *code.
  bool WaitForExit(DWORD timeoutMs, DWORD* code = nullptr) const;
  bool Running() const { return !WaitForExit(0); }

private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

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

// Runs a launcher to its end, pressing button `answer` on every message box that has it (0:
// leaves them alone).
// Only message boxes: the splash is a dialog too, and ending it would end it before its version
// check. A run that reaches the main window is ended there; one still going at the time-out is
// terminated.
LauncherRunResult RunLauncher(const LauncherStart& start, int answer = IDOK, DWORD timeoutMs = 30000);

// Answers WM_NULL within the time: the window's thread is alive and not blocked.
bool Responds(HWND window, UINT timeoutMs = 3000);

// Waits until a process ends (by id); true when it did (or is already gone).
bool WaitForProcessEnd(DWORD processId, DWORD timeoutMs);

}  // namespace kdtest

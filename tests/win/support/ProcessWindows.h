#pragma once
// Drives a launcher process from a test: starts it, reads the message boxes it shows (from
// outside, by enumerating its windows), presses their buttons and waits for it to end.
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kdtest {

// The icon a message box shows, told apart by comparing its pixels on screen with the
// system's own icons (icon handles cannot be compared across processes).
enum class BoxIcon { None, Stop, Exclamation, Information, Question, Unknown };
const char* ToString(BoxIcon icon);
inline void PrintTo(BoxIcon icon, std::ostream* os) { *os << ToString(icon); }

struct SeenDialog {
  HWND hwnd = nullptr;
  std::string caption;
  std::string className;
  std::vector<std::string> texts;  // texts of its static controls, in z-order
  std::vector<int> buttons;        // control ids of its buttons
  BoxIcon icon = BoxIcon::None;
  // The message text of a message box: the longest static text.
  std::string MessageText() const;
};

struct RunOptions {
  std::string exe;               // full Windows path of the program
  std::string arguments;         // appended after the quoted program path
  std::string workingDirectory;  // empty: the test's own
  DWORD timeoutMs = 30000;
  // Button pressed on every message box that appears (0: leave it alone).
  int answer = IDOK;
};

struct RunResult {
  bool started = false;
  bool exited = false;  // false: still running at the time-out and terminated
  DWORD exitCode = 0;
  std::vector<SeenDialog> dialogs;  // every top-level dialog it showed, in order of appearance
};

// Runs the program to its end, answering each dialog box it shows.
RunResult RunAndAnswer(const RunOptions& options);

// A process started and left running, for tests that need a launcher on screen.
class RunningProcess {
public:
  explicit RunningProcess(const RunOptions& options);
  ~RunningProcess();
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  // Waits until a visible top-level window of the process satisfies `match`.
  bool WaitForWindow(const std::function<bool(const SeenDialog&)>& match, DWORD timeoutMs);
  // Answers dialogs until the process ends or the time runs out.
  RunResult Finish(DWORD timeoutMs, int answer = IDOK);

private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
  std::vector<HWND> answered_;
  std::vector<SeenDialog> dialogs_;
};

// Reads one top-level window and its children.
SeenDialog ReadDialog(HWND hwnd);
// Visible top-level windows of a process.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);

}  // namespace kdtest

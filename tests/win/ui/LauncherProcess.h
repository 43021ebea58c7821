#pragma once
// A launcher run driven like a player drives it: started with its own environment (the system
// language comes from LANG), its main window found, its controls located on screen.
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
};

class LauncherProcess {
public:
  explicit LauncherProcess(const LauncherStart& start);
  ~LauncherProcess();  // a launcher still running is terminated
  LauncherProcess(const LauncherProcess&) = delete;
  LauncherProcess& operator=(const LauncherProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  // The main window once it is up and laid out (visible, titled "Kardune", with buttons); null
  // when the launcher ended or the time ran out first.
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

// Screen point of a client point of a window.
POINT OnScreen(HWND window, POINT client);
// Centre of a window on screen.
POINT CentreOf(HWND window);
// A window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);
RECT ScreenRect(HWND window);

// A message box of any process: a dialog with buttons that is not the main window.
bool IsMessageBox(HWND window);

// A message box as the player sees it. (ReadDialog judges an icon control even when the box
// hides it, and then waits for a picture that never comes.)
struct SeenBox {
  std::string caption;
  std::string text;          // the longest static text
  std::vector<int> buttons;  // control ids, sorted
  bool showsIcon = false;    // a visible icon control holding an icon
};
SeenBox ReadBox(HWND box);

// Picks item `index` of the launcher's language list with the mouse: opens the list with a
// click on the combo box and clicks the item in the dropped list. True when the list opened
// and the click was made.
bool PickLanguageWithMouse(const LauncherProcess& launcher, HWND mainWindow, int index);

// The combo box's selected index and item count, read from outside.
int SelectedLanguageIndex(HWND mainWindow);
int LanguageCount(HWND mainWindow);

// Answers WM_NULL within the time: the window's thread is alive and not blocked.
bool Responds(HWND window, UINT timeoutMs = 3000);

// Waits until a process ends (by id); true when it did (or is already gone).
bool WaitForProcessEnd(DWORD processId, DWORD timeoutMs);

}  // namespace kdtest

#pragma once
// Reads another process's windows from outside: enumerates its top-level windows and reads a
// dialog's caption, texts, buttons and the icon it shows. The launcher process itself is
// support/LauncherProcess.h.
#include <windows.h>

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

// Reads one top-level window and its children.
SeenDialog ReadDialog(HWND hwnd);
// Visible top-level windows of a process.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);

}  // namespace kdtest

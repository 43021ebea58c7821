#pragma once
// The launcher process (support/LauncherProcess.h) and what the main window tests read and do
// with its windows from outside: where they are on screen, message boxes as the player sees
// them, the language list driven with the X mouse.
#include <windows.h>

#include <string>
#include <vector>

#include "support/LauncherProcess.h"

namespace kdtest {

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

}  // namespace kdtest

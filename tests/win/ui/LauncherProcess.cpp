/*
 * Reads and drives the launcher's windows from outside its process. Geometry helpers turn window
 * and client rectangles into screen points for the mouse. Reads go through SendMessageTimeoutA
 * with a two-second limit, so a hung window cannot block the test. ReadBox and IsMessageBox
 * classify dialogs by their child controls. PickLanguageWithMouse combines these: it takes a
 * snapshot of the launcher's windows, clicks the combo box, waits for the new drop list, works out
 * the item's row and clicks it.
 */
#include "LauncherProcess.h"

#include <algorithm>

#include "Xdotool.h"
#include "res/resource.h"

namespace kdtest {
namespace {

// The dropped part of a combo box is its own window of class ComboLBox; this filter picks it out
// among the windows that appear after the click.
bool IsComboList(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return _stricmp(name, "ComboLBox") == 0;
}

}  // namespace

POINT OnScreen(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

POINT CentreOf(HWND window) {
  const RECT r = ScreenRect(window);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT RectInParent(HWND child) {
  RECT r = ScreenRect(child);
  // The rectangle is passed as an array of two points, so both corners are mapped from screen to
  // parent client coordinates in one call.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string TextOf(HWND hwnd) {
  char buffer[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000,
                      &copied);
  // copied is the length the control reported, and it stays 0 on a timeout, which gives an empty
  // string. The clamp keeps the length inside the buffer.
  return std::string(buffer, std::min<size_t>(copied, sizeof(buffer) - 1));
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return name;
}

SeenBox ReadBox(HWND box) {
  SeenBox seen;
  seen.caption = TextOf(box);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::string cls = ClassOf(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (_stricmp(cls.c_str(), "Button") == 0) {
      seen.buttons.push_back(GetDlgCtrlID(child));
    } else if (_stricmp(cls.c_str(), "Static") == 0) {
      if ((style & SS_TYPEMASK) == SS_ICON) {
        // The system keeps an empty icon control in a box without an icon.
        DWORD_PTR icon = 0;
        SendMessageTimeoutA(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon);
        seen.showsIcon = seen.showsIcon || (IsWindowVisible(child) && icon != 0);
      } else {
        const std::string text = TextOf(child);
        // Only the longest static text is kept, so the message body wins over shorter labels.
        if (text.size() > seen.text.size()) seen.text = text;
      }
    }
  }
  std::sort(seen.buttons.begin(), seen.buttons.end());
  return seen;
}

bool IsMessageBox(HWND window) {
  // The launcher's main dialog also has the standard dialog class #32770; its caption sets it
  // apart.
  if (ClassOf(window) != "#32770" || TextOf(window) == "Kardune") return false;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (_stricmp(ClassOf(child).c_str(), "Button") == 0) return true;
  return false;
}

bool PickLanguageWithMouse(const LauncherProcess& launcher, HWND mainWindow, int index) {
  HWND combo = GetDlgItem(mainWindow, IDC_LANGUAGE);
  if (!combo) return false;
  const std::vector<HWND> before = launcher.Windows();
  if (!Click(CentreOf(combo))) return false;
  HWND list = launcher.WaitForNewWindow(before, 5000, IsComboList);
  if (!list) return false;
  DWORD_PTR height = 0;
  if (!SendMessageTimeoutA(list, LB_GETITEMHEIGHT, 0, 0, SMTO_ABORTIFHUNG, 2000, &height) || height == 0) return false;
  DWORD_PTR top = 0;
  SendMessageTimeoutA(list, LB_GETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, 2000, &top);
  RECT client{};
  GetClientRect(list, &client);
  // This is the centre of the item's row in the list's client area. With height 16 and top 0,
  // index 2 gives 2*16+8 = 40. Items scrolled above the top give a negative y, and items below the
  // visible rows give y past client.bottom; both are refused before any click.
  const int y = static_cast<int>((index - static_cast<int>(top)) * static_cast<int>(height) + static_cast<int>(height) / 2);
  if (y < 0 || y >= client.bottom) return false;
  if (!Click(OnScreen(list, POINT{client.right / 2, y}))) return false;
  // The list closes once the click is taken.
  const ULONGLONG deadline = GetTickCount64() + 3000;
  while (IsWindowVisible(list) && GetTickCount64() < deadline) Sleep(10);
  // Success needs the list to have closed within three seconds, which shows the control took the
  // click.
  return !IsWindowVisible(list);
}

int SelectedLanguageIndex(HWND mainWindow) {
  // -2 is left when no reply comes, which keeps it apart from CB_ERR (-1), the value meaning no
  // selection.
  DWORD_PTR index = static_cast<DWORD_PTR>(-2);
  SendMessageTimeoutA(GetDlgItem(mainWindow, IDC_LANGUAGE), CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &index);
  return static_cast<int>(index);
}

int LanguageCount(HWND mainWindow) {
  DWORD_PTR count = static_cast<DWORD_PTR>(-2);
  SendMessageTimeoutA(GetDlgItem(mainWindow, IDC_LANGUAGE), CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count);
  return static_cast<int>(count);
}

}  // namespace kdtest

// The main window's template: every control of the skin is there with its kind and styles.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "res/resource.h"

namespace {

INT_PTR CALLBACK Quiet(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

std::string ClassOf(HWND hwnd) {
  char name[128] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return name;
}

TEST(MainWindowTemplate, HoldsTheSkinsControls) {
  // The banner is hosted by the system's ActiveX host window class.
  HMODULE atl = LoadLibraryW(L"atl.dll");
  ASSERT_NE(atl, nullptr);
  auto init = reinterpret_cast<BOOL(WINAPI*)()>(GetProcAddress(atl, "AtlAxWinInit"));
  ASSERT_NE(init, nullptr);
  ASSERT_TRUE(init());
  HWND dlg = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_UPGRADER_DIALOG), nullptr, Quiet, 0);
  ASSERT_NE(dlg, nullptr);
  const LONG style = GetWindowLongW(dlg, GWL_STYLE);
  EXPECT_NE(style & WS_POPUP, 0);
  EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0);

  HWND banner = GetDlgItem(dlg, IDC_BANNER);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(ClassOf(banner), "AtlAxWin");
  for (int id : {IDC_HOMEPAGE, IDC_REGISTER, IDC_EXIT, IDC_GAMESTART}) {
    HWND button = GetDlgItem(dlg, id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(ClassOf(button), "Button") << id;
    EXPECT_NE(GetWindowLongW(button, GWL_STYLE) & WS_TABSTOP, 0) << id;
  }
  HWND combo = GetDlgItem(dlg, IDC_LANGUAGE);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(ClassOf(combo), "ComboBox");
  EXPECT_EQ(GetWindowLongW(combo, GWL_STYLE) & 0x3FF, 0x113);  // drop-down list, owner-drawn fixed, sorted
  EXPECT_NE(GetWindowLongW(combo, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
  DestroyWindow(dlg);
}

}  // namespace

// The main window's template: every control of the skin is there with its kind and styles.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "res/resource.h"
#include "ui/DialogTemplate.h"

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

// The window is created without the banner's host and creates it itself after its first paint:
// the shipped template must give it up whole, or the window would quietly fall back to creating
// the browser with itself.
TEST(MainWindowTemplate, GivesUpTheBannersHostAndCreatesTheRestWithoutIt) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(IDD_UPGRADER_DIALOG), MAKEINTRESOURCEW(5));  // RT_DIALOG
  ASSERT_NE(info, nullptr);
  const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, info)));
  ASSERT_NE(bytes, nullptr);
  const auto taken = kd::TakeControlOut(std::span(bytes, SizeofResource(module, info)), IDC_BANNER);
  ASSERT_TRUE(taken.has_value());
  // The resource compiler writes class names in capitals; they compare without case.
  const std::wstring className(taken->control.className.begin(), taken->control.className.end());
  EXPECT_EQ(lstrcmpiW(className.c_str(), L"AtlAxWin"), 0);
  EXPECT_EQ(taken->control.title, u"{8856F961-340A-11D0-A96B-00C04FD705A2}");
  EXPECT_EQ(taken->control.style & (WS_CHILD | WS_VISIBLE), static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE));

  // No host class is needed for what is left.
  HWND dlg = CreateDialogIndirectParamW(module, reinterpret_cast<const DLGTEMPLATE*>(taken->bytes.data()), nullptr,
                                        Quiet, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(GetDlgItem(dlg, IDC_BANNER), nullptr);
  for (int id : {IDC_HOMEPAGE, IDC_REGISTER, IDC_EXIT, IDC_GAMESTART, IDC_LANGUAGE}) EXPECT_NE(GetDlgItem(dlg, id), nullptr) << id;
  // Tab goes along the bottom edge from left to right, the language box included, then to
  // Exit, and round.
  std::vector<int> order;
  HWND at = GetWindow(dlg, GW_CHILD);
  for (int i = 0; i < 6 && at; ++i, at = GetNextDlgTabItem(dlg, at, FALSE)) order.push_back(GetDlgCtrlID(at));
  EXPECT_EQ(order, (std::vector<int>{IDC_HOMEPAGE, IDC_REGISTER, IDC_LANGUAGE, IDC_GAMESTART, IDC_EXIT, IDC_HOMEPAGE}));
  DestroyWindow(dlg);
}

}  // namespace

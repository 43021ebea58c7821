// The splash window in this process, against the stand-in service: its size, the maintenance
// flag it takes over, and a version check that runs once per process only.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "version/SplashHarness.h"
#include "version/VersionService.h"
#include "version/win/DlgSplash.h"

namespace kdtest {
namespace {

bool IsShownSplash(HWND hwnd) { return WindowTextOf(hwnd) == "Kardune" && !HasButton(hwnd); }

TEST(Splash, TakesThePictureSizeSetsMaintenanceAndChecksOncePerProcess) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  // The delay keeps the splash on screen long enough to be measured.
  service.SetScenario("delay-ms: 800\n\n{\"service_code\":\"kd_classic\",\"Result\":0,\"maintenance_flag\":1}");

  const DWORD ui = GetCurrentThreadId();
  RECT client{};
  RECT outer{};
  std::thread watcher([&] {
    if (HWND splash = WaitForThreadWindow(ui, IsShownSplash, 10000)) {
      GetClientRect(splash, &client);
      GetWindowRect(splash, &outer);
    }
  });
  CDlgSplash first(CheckAgainst(service));
  EXPECT_EQ(first.DoModal(), IDOK);
  watcher.join();
  ASSERT_TRUE(first.Decision().has_value());
  EXPECT_EQ(first.Decision()->maintenance, 1);
  // The template says 217 x 95 dialog units; the window is the picture's 534 x 94 pixels.
  EXPECT_EQ(client.right - client.left, 534);
  EXPECT_EQ(client.bottom - client.top, 94);
  EXPECT_EQ(outer.right - outer.left, 534);
  EXPECT_EQ(outer.bottom - outer.top, 94);
  ASSERT_EQ(service.Requests().size(), 1u);

  // A later splash's tick starts no second check: it waits until it is closed.
  std::thread closer([&] {
    if (HWND splash = WaitForThreadWindow(ui, IsShownSplash, 10000)) {
      Sleep(600);  // several timer periods
      PostMessageA(splash, WM_CLOSE, 0, 0);
    }
  });
  CDlgSplash second(CheckAgainst(service));
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  closer.join();
  EXPECT_EQ(service.Requests().size(), 1u);
  EXPECT_FALSE(second.Decision().has_value());
}

// Moved to a display of another DPI, the splash takes the scale at the suggested place. (The
// process's one check has run above: this splash waits until it is closed.)
TEST(Splash, MovedToADisplayOfAnotherDpiTakesItsScaleAtTheSuggestedPlace) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  const DWORD ui = GetCurrentThreadId();
  RECT before{}, after{};
  std::thread mover([&] {
    HWND splash = WaitForThreadWindow(ui, IsShownSplash, 10000);
    if (!splash) return;
    GetWindowRect(splash, &before);
    RECT suggested{5, 7, 5 + 700, 7 + 120};
    SendMessageW(splash, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    GetWindowRect(splash, &after);
    PostMessageA(splash, WM_CLOSE, 0, 0);
  });
  CDlgSplash splash(CheckAgainst(service));
  EXPECT_EQ(splash.DoModal(), IDCANCEL);
  mover.join();
  EXPECT_EQ(before.right - before.left, 534);
  EXPECT_EQ(before.bottom - before.top, 94);
  // 534 x 94 at 1.25 times, rounded.
  EXPECT_EQ(after.left, 5);
  EXPECT_EQ(after.top, 7);
  EXPECT_EQ(after.right - after.left, 668);
  EXPECT_EQ(after.bottom - after.top, 118);
}

}  // namespace
}  // namespace kdtest

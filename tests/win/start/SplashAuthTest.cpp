// The splash in this process with its own auth server connection opened to the stand-in: what
// the connection delivers while the splash shows is consumed before the window procedure and
// released, and the version check still decides how the splash ends. The check runs once per
// process, so this program shows the splash once only.
#include <windows.h>

#include <gtest/gtest.h>

#include "ChildProcessCount.h"
#include "DialogConnection.h"
#include "ModalDriver.h"
#include "net/AuthNotifications.h"
#include "net/AuthServerSession.h"
#include "net/AuthStandin.h"
#include "version/SplashHarness.h"
#include "version/VersionService.h"
#include "version/win/DlgSplash.h"

namespace kdtest {
namespace {

using kd::net::WM_AUTH_DISCONNECTED;
using kd::net::WM_AUTH_PACKET;

// Counts the auth notifications that reach the splash's window procedure.
WNDPROC g_splashProc = nullptr;
int g_reachedProcedure = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_AUTH_PACKET || msg == WM_AUTH_DISCONNECTED) ++g_reachedProcedure;
  return CallWindowProcW(g_splashProc, hwnd, msg, wp, lp);
}

// Waits, without taking anything off the queue, until `message` for `hwnd` is queued.
bool WaitUntilQueued(HWND hwnd, UINT message, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  MSG msg;
  while (!PeekMessageW(&msg, hwnd, message, message, PM_NOREMOVE | PM_NOYIELD)) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(5);
  }
  return true;
}

TEST(SplashAuth, PacketsWhileTheSplashShowsAreConsumedAndTheCheckStillDecides) {
  const ChildProcessCount& children = ChildProcessCount::OfThisProcess();
  ASSERT_TRUE(children.Ready());
  ScopedWinsock winsock;
  ASSERT_TRUE(winsock.Ok());
  AuthStandin standin;
  ASSERT_TRUE(standin.Running());
  VersionService service;
  ASSERT_TRUE(service.Running());
  service.SetScenario("\n{\"service_code\":\"kd_classic\",\"Result\":0,\"maintenance_flag\":1}");
  // A packet of another type, a start reply the main window would act on, then a header no
  // packet can have, after which the connection posts WM_AUTH_DISCONNECTED.
  standin.SetScenario("packet 65536 16\nstartreply allow 0\nheader 1 -1\nwrite\n");

  CDlgSplash splash(CheckAgainst(service));
  ModalDriver driver;
  bool connected = false;
  bool queuedBeforeTheCheck = false;
  const unsigned long before = children.Started();
  const INT_PTR result = driver.Run(
      splash,
      [&](HWND hwnd) {
        g_splashProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
        connected = ConnectWindow(splash.AuthServer(), hwnd, standin);
        // Everything the connection posts is queued before the loop goes on, so it is taken
        // ahead of the splash's timer tick, which runs the check.
        queuedBeforeTheCheck = connected && WaitUntilQueued(hwnd, WM_AUTH_DISCONNECTED, 5000);
      },
      [] { return false; });
  splash.AuthServer().Stop();

  ASSERT_TRUE(connected);
  ASSERT_TRUE(queuedBeforeTheCheck);
  // The check's reply decides: on to the main window, in maintenance.
  EXPECT_EQ(result, IDOK);
  ASSERT_TRUE(splash.Decision().has_value());
  EXPECT_EQ(splash.Decision()->maintenance, 1);
  EXPECT_EQ(service.CheckRequests().size(), 1u);

  EXPECT_EQ(driver.Taken(WM_AUTH_PACKET), 2u);
  EXPECT_EQ(driver.Taken(WM_AUTH_DISCONNECTED), 1u);
  EXPECT_EQ(g_reachedProcedure, 0);
  ASSERT_TRUE(driver.WatchesReleases());
  EXPECT_EQ(driver.BlocksReleased(WM_AUTH_PACKET), 2u);
  EXPECT_EQ(driver.BlocksReleased(WM_AUTH_DISCONNECTED), 1u);
  EXPECT_EQ(children.Started() - before, 0u);
}

}  // namespace
}  // namespace kdtest

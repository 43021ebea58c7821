// A splash whose picture (bitmap 194) is missing from the resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "support/ProcessWindows.h"
#include "version/SplashHarness.h"
#include "version/VersionService.h"
#include "version/win/DlgSplash.h"

namespace kdtest {
namespace {

TEST(SplashWithoutPicture, ShowsTheMissingPictureMessageRunsNoCheckAndStaysUntilClosed) {
  VersionService service;
  ASSERT_TRUE(service.Running());

  const DWORD ui = GetCurrentThreadId();
  std::string message;
  BoxIcon messageIcon = BoxIcon::None;
  bool splashStayed = false;
  std::thread answerer([&] {
    // Whatever goes wrong, the splash is ended, so the test fails instead of waiting for ever.
    struct CloseAll {
      DWORD thread;
      static BOOL CALLBACK Close(HWND w, LPARAM) {
        PostMessageA(w, WM_CLOSE, 0, 0);
        return TRUE;
      }
      ~CloseAll() { EnumThreadWindows(thread, &Close, 0); }
    } closeAll{ui};
    const SeenDialog seen = AnswerMessageBox(ui);
    if (!seen.hwnd) return;
    message = seen.MessageText();
    messageIcon = seen.icon;
    HWND splash = WaitForThreadWindow(ui, [](HWND h) { return !HasButton(h); }, 10000);
    if (!splash) return;
    Sleep(600);  // several timer periods: no check may start
    splashStayed = IsWindowVisible(splash) != FALSE;
  });
  CDlgSplash splash(CheckAgainst(service));
  EXPECT_EQ(splash.DoModal(), IDCANCEL);
  answerer.join();
  EXPECT_EQ(message, "fail to loading IDB_BG image");
  EXPECT_EQ(messageIcon, BoxIcon::Stop);
  EXPECT_TRUE(splashStayed);
  EXPECT_TRUE(service.Requests().empty());
}

}  // namespace
}  // namespace kdtest

// The splash of a real launcher while its version check waits for a slow or silent service:
// it keeps answering and painting, a close request ends the launcher at once, and a service
// that never answers still ends in the connection-failure message within the check's budget.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/LauncherProcess.h"
#include "framework/ScopedGdiObject.h"
#include "framework/ScopedHandle.h"
#include "support/TestInstall.h"
#include "version/ServiceBackedTest.h"
#include "version/SplashHarness.h"

namespace kdtest {
namespace {

// The service answers after 2.5 s: the client may start.
constexpr const char* kSlowService = "delay-ms: 2500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}";
// The service takes the request and never answers within any budget of the launcher's.
constexpr const char* kSilentService = "delay-ms: 600000\n\n{\"service_code\":\"kd_classic\",\"Result\":0}";

// Long enough to tell a living window from one blocked in a transfer, short beside the wait.
constexpr UINT kAnswerWithinMs = 500;

bool IsSplashWindow(HWND hwnd) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof(cls));
  // The window text is read without asking the window (it may be busy).
  return strcmp(cls, "#32770") == 0 && WindowTextOf(hwnd) == "Kardune" && !HasButton(hwnd);
}

bool IsBox(HWND hwnd) { return !IsSplashWindow(hwnd) && HasButton(hwnd); }

// How the splash answered WM_NULL while it was polled.
struct Liveliness {
  int polls = 0;
  int unanswered = 0;    // polls the window, still there, did not answer in time
  DWORD longestMs = 0;   // the longest wait for an answer
  DWORD watchedMs = 0;   // from the first poll until the splash went or something else showed
};

class SplashDuringSlowCheck : public ServiceBackedTest {
protected:
  void SetUp() override {
    ServiceBackedTest::SetUp();
    requestsBefore_ = service_->CheckRequests().size();
  }

  // Starts the launcher and waits until its splash shows and its check has reached the service.
  HWND StartUntilCheckIsWaiting(const char* scenario) {
    service_->SetScenario(scenario);
    LauncherStart start;
    start.exe = install_.Launcher();
    start.workingDirectory = work_.Path();
    launcher_ = std::make_unique<LauncherProcess>(start);
    if (!launcher_->Started()) return nullptr;
    const ULONGLONG deadline = GetTickCount64() + 15000;
    HWND splash = nullptr;
    while (!splash && GetTickCount64() < deadline && launcher_->Running()) {
      for (HWND hwnd : launcher_->Windows())
        if (IsSplashWindow(hwnd)) splash = hwnd;
      Sleep(10);
    }
    if (!splash) return nullptr;
    splashSeenAt_ = GetTickCount64();
    while (service_->CheckRequests().size() == requestsBefore_) {
      if (GetTickCount64() >= deadline) return nullptr;
      Sleep(10);
    }
    return splash;
  }

  // Polls the splash with WM_NULL until it goes, or until the launcher shows another window.
  Liveliness PollUntilSplashGoes(HWND splash, DWORD timeoutMs) const {
    Liveliness seen;
    const ULONGLONG start = GetTickCount64();
    while (IsWindow(splash) && IsWindowVisible(splash) && GetTickCount64() - start < timeoutMs) {
      const std::vector<HWND> windows = launcher_->Windows();
      if (std::any_of(windows.begin(), windows.end(), [&](HWND w) { return w != splash; })) break;
      const ULONGLONG before = GetTickCount64();
      DWORD_PTR ignored = 0;
      const bool answered =
          SendMessageTimeoutA(splash, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerWithinMs, &ignored) != 0;
      const DWORD waited = static_cast<DWORD>(GetTickCount64() - before);
      ++seen.polls;
      seen.longestMs = std::max(seen.longestMs, waited);
      if (!answered && IsWindow(splash)) ++seen.unanswered;
      Sleep(5);
    }
    seen.watchedMs = static_cast<DWORD>(GetTickCount64() - start);
    return seen;
  }

  size_t requestsBefore_ = 0;
  ULONGLONG splashSeenAt_ = 0;
  std::unique_ptr<LauncherProcess> launcher_;
};

TEST_F(SplashDuringSlowCheck, AnswersThroughoutTheWaitAndThenOpensTheMainWindow) {
  HWND splash = StartUntilCheckIsWaiting(kSlowService);
  ASSERT_TRUE(splash);
  const Liveliness seen = PollUntilSplashGoes(splash, 10000);
  EXPECT_EQ(seen.unanswered, 0) << "of " << seen.polls << " polls; longest wait " << seen.longestMs << " ms";
  // The poll covered the service's wait, not just its end.
  EXPECT_GE(seen.watchedMs, 2000u);
  EXPECT_GT(seen.polls, 20);
  EXPECT_TRUE(launcher_->WaitForMainWindow(10000));
}

// The splash has no controls: Escape is no close request, and the dialog manager's keyboard
// handling (which would turn it into Cancel) is not given the splash's messages.
TEST_F(SplashDuringSlowCheck, EscapeDuringTheCheckLeavesTheSplashToItsCheck) {
  HWND splash = StartUntilCheckIsWaiting(kSlowService);
  ASSERT_TRUE(splash);
  PostMessageA(splash, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageA(splash, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
  EXPECT_TRUE(launcher_->WaitForMainWindow(10000)) << "Escape ended the splash";
}

// The splash's picture (bitmap 194 of the launcher), for comparing with the screen.
class SplashPicture {
public:
  explicit SplashPicture(const std::string& launcherPath)
      : module_(LoadLibraryExA(launcherPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    if (!module_) return;
    bitmap_.Reset(static_cast<HBITMAP>(LoadImageA(module_, MAKEINTRESOURCEA(194), IMAGE_BITMAP, 0, 0, 0)));
    if (bitmap_) GetObjectW(bitmap_.Get(), sizeof(info_), &info_);
  }
  ~SplashPicture() {
    if (module_) FreeLibrary(module_);
  }
  SplashPicture(const SplashPicture&) = delete;
  SplashPicture& operator=(const SplashPicture&) = delete;

  bool Loaded() const { return bitmap_ && info_.bmWidth > 0; }
  int Width() const { return info_.bmWidth; }
  int Height() const { return info_.bmHeight; }
  COLORREF At(POINT p) const {
    kd::ScopedCreateDC memory(CreateCompatibleDC(nullptr));
    kd::ScopedSelectObject select(memory.Get(), bitmap_.Get());
    return GetPixel(memory.Get(), p.x, p.y);
  }

private:
  HMODULE module_;
  kd::ScopedBitmap bitmap_;
  BITMAP info_{};
};

COLORREF OnScreen(POINT p) {
  kd::ScopedGetDC screen(nullptr);
  kd::ScopedCreateDC memory(CreateCompatibleDC(screen.Get()));
  kd::ScopedBitmap pixel(CreateCompatibleBitmap(screen.Get(), 1, 1));
  kd::ScopedSelectObject select(memory.Get(), pixel.Get());
  BitBlt(memory.Get(), 0, 0, 1, 1, screen.Get(), p.x, p.y, SRCCOPY);
  return GetPixel(memory.Get(), 0, 0);
}

// A plain window of one colour, laid over a screen area while it lives.
class Cover {
public:
  static constexpr COLORREF kColour = RGB(255, 0, 255);

  explicit Cover(const RECT& area) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdSplashCover";
    wc.hbrBackground = brush_.Get();
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, "", WS_POPUP,
                            area.left, area.top, area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                            wc.hInstance, nullptr);
    if (hwnd_) ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    Pump(300);
  }
  ~Cover() {
    if (hwnd_) DestroyWindow(hwnd_);
    UnregisterClassA("KdSplashCover", GetModuleHandleA(nullptr));
  }
  Cover(const Cover&) = delete;
  Cover& operator=(const Cover&) = delete;

  bool Shown() const { return hwnd_ != nullptr; }
  // Takes the cover away and lets the uncovering reach the screen.
  void Remove() {
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    Pump(50);
  }

  static void Pump(DWORD ms) {
    const ULONGLONG until = GetTickCount64() + ms;
    do {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(5);
    } while (GetTickCount64() < until);
  }

private:
  kd::ScopedBrush brush_{CreateSolidBrush(kColour)};
  HWND hwnd_ = nullptr;
};

TEST_F(SplashDuringSlowCheck, ShowsItsPictureAgainSoonAfterBeingCoveredAndInvalidated) {
  const SplashPicture picture(install_.Launcher());
  ASSERT_TRUE(picture.Loaded());
  HWND splash = StartUntilCheckIsWaiting(kSlowService);
  ASSERT_TRUE(splash);
  RECT area{};
  GetWindowRect(splash, &area);
  ASSERT_EQ(area.right - area.left, picture.Width());
  // Points spread over the picture, none of the cover's colour.
  std::vector<POINT> points;
  for (POINT p : {POINT{10, 10}, POINT{picture.Width() / 2, picture.Height() / 2}, POINT{picture.Width() - 12, 20},
                  POINT{40, picture.Height() - 10}, POINT{picture.Width() / 3, picture.Height() / 3}})
    if (picture.At(p) != Cover::kColour) points.push_back(p);
  ASSERT_GE(points.size(), 3u);

  Cover cover(area);
  ASSERT_TRUE(cover.Shown());
  for (POINT p : points)
    ASSERT_EQ(OnScreen(POINT{area.left + p.x, area.top + p.y}), Cover::kColour) << "the cover is not on screen";
  cover.Remove();
  // As a window manager without a copy of the window's pixels would ask it.
  RedrawWindow(splash, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);

  // Well within the service's wait, the window has painted and the picture is back.
  const ULONGLONG deadline = GetTickCount64() + 1000;
  bool painted = false;
  bool pictureBack = false;
  while (!(painted && pictureBack) && GetTickCount64() < deadline) {
    painted = !GetUpdateRect(splash, nullptr, FALSE);
    pictureBack = std::all_of(points.begin(), points.end(), [&](POINT p) {
      return OnScreen(POINT{area.left + p.x, area.top + p.y}) == picture.At(p);
    });
    Sleep(20);
  }
  EXPECT_TRUE(painted) << "the splash still has an area to paint";
  EXPECT_TRUE(pictureBack);
  // All of it while the check was still waiting for the service.
  EXPECT_TRUE(IsWindowVisible(splash));
  EXPECT_TRUE(launcher_->WaitForMainWindow(10000));
}

struct CloseCase {
  const char* name;
  UINT message;
  WPARAM wParam;
};

TEST_F(SplashDuringSlowCheck, ACloseRequestDuringTheCheckEndsTheLauncherAtOnceWithNoOtherWindow) {
  const CloseCase cases[] = {
      {"WM_CLOSE", WM_CLOSE, 0},
      {"system close command (Alt+F4)", WM_SYSCOMMAND, SC_CLOSE},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    requestsBefore_ = service_->CheckRequests().size();
    // The transfer would block for the whole budget: the launcher must not wait for it.
    HWND splash = StartUntilCheckIsWaiting(kSilentService);
    ASSERT_TRUE(splash);
    Sleep(200);
    ASSERT_TRUE(PostMessageA(splash, c.message, c.wParam, 0));
    const ULONGLONG closedAt = GetTickCount64();
    std::vector<HWND> others;
    while (!launcher_->WaitForExit(10) && GetTickCount64() - closedAt < 10000) {
      for (HWND hwnd : launcher_->Windows())
        if (hwnd != splash && std::find(others.begin(), others.end(), hwnd) == others.end()) others.push_back(hwnd);
    }
    const DWORD tookMs = static_cast<DWORD>(GetTickCount64() - closedAt);
    DWORD exitCode = 0;
    ASSERT_TRUE(launcher_->WaitForExit(0, &exitCode)) << "still running " << tookMs << " ms after the close request";
    EXPECT_EQ(exitCode, 0u) << "the launcher did not end by returning from its start-up";
    // The transfer alone would have kept it another 2.5 s.
    EXPECT_LT(tookMs, 1500u);
    EXPECT_TRUE(others.empty()) << others.size() << " other windows showed (main window or message box)";
  }
}

TEST_F(SplashDuringSlowCheck, ASilentServiceEndsInTheConnectFailureMessageOverTheSplashWithinTheBudget) {
  HWND splash = StartUntilCheckIsWaiting(kSilentService);
  ASSERT_TRUE(splash);
  const Liveliness seen = PollUntilSplashGoes(splash, 10000);
  EXPECT_EQ(seen.unanswered, 0) << "of " << seen.polls << " polls; longest wait " << seen.longestMs << " ms";
  HWND box = launcher_->WaitForNewWindow({splash}, 5000, IsBox);
  ASSERT_TRUE(box);
  // The check's budget is 3 s from its start, a tick after the splash shows.
  EXPECT_LT(GetTickCount64() - splashSeenAt_, 3000u + 2500u);
  const SeenBox shown = ReadBox(box);
  EXPECT_EQ(shown.caption, "Error");
  EXPECT_EQ(shown.text, "Can not connect to the server. Please try again or visit " + service_->BaseAddress() +
                            "/language/setlanguage?lang=en-US&ret=" + service_->BaseAddress() +
                            "\nError Code = Timeout was reached");
  EXPECT_EQ(GetWindow(box, GW_OWNER), splash);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // Cancel: the launcher ends without a main window.
  EXPECT_EQ(launcher_->WaitForMainWindow(5000), nullptr);
  EXPECT_TRUE(launcher_->WaitForExit(0));
}

}  // namespace
}  // namespace kdtest

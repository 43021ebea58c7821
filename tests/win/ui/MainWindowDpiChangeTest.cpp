// The main window moved to a display of another DPI (WM_DPICHANGED): the whole skin follows,
// at the system's suggested place, within the monitor's work area, and comes back pixel for
// pixel when it returns to 96 DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "InProcessMainWindow.h"
#include "LauncherProcess.h"
#include "framework/ScopedGdiObject.h"
#include "res/resource.h"
#include "support/DrawingSurface.h"

namespace kdtest {
namespace {

constexpr int kControls[] = {IDC_BANNER, IDC_HOMEPAGE, IDC_REGISTER, IDC_EXIT, IDC_GAMESTART, IDC_LANGUAGE};

// v at `dpi`, rounded half up (every length here is positive).
int At(int dpi, int v) { return (v * dpi + 48) / 96; }

struct Face {
  RECT window{};
  std::map<int, RECT> controls;  // client coordinates
  // 0x00RRGGBB, client area row by row; 0 outside the outline and in the banner's rectangle,
  // which the window leaves to the (hidden) banner.
  std::vector<std::uint32_t> pixels;
  int tinted = 0;                     // pixels of the outline with a magenta tint
};

bool MagentaTinted(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r - g > 60 && b - g > 60;
}

// The window as it is now: its rectangle, its controls' places and its pixels inside its outline.
Face Look(HWND main) {
  Face face;
  GetWindowRect(main, &face.window);
  for (int id : kControls) face.controls[id] = RectInParent(GetDlgItem(main, id));
  const RECT& banner = face.controls[IDC_BANNER];
  const int w = face.window.right - face.window.left, h = face.window.bottom - face.window.top;
  kd::ScopedRegion outline(CreateRectRgn(0, 0, 0, 0));
  const bool shaped = GetWindowRgn(main, outline.Get()) != ERROR;
  DrawingSurface shot(w, h, 0);
  {
    kd::ScopedGetDC dc(main);
    BitBlt(shot.Dc(), 0, 0, w, h, dc.Get(), 0, 0, SRCCOPY);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool inside = (!shaped || PtInRegion(outline.Get(), x, y)) && !PtInRect(&banner, POINT{x, y});
      const std::uint32_t rgb = inside ? shot.At(x, y) : 0;
      face.pixels.push_back(rgb);
      if (inside && MagentaTinted(rgb)) ++face.tinted;
    }
  }
  return face;
}

// The window once it has finished painting: two looks in a row agree (the language box paints
// again after the window has, in its own time).
Face LookSettled(HWND main) {
  Face last = Look(main);
  for (int attempt = 0; attempt < 20; ++attempt) {
    Sleep(50);
    Responds(main);
    Face next = Look(main);
    if (next.pixels == last.pixels) return next;
    last = std::move(next);
  }
  return last;
}

// Tells the window it is now on a display of `dpi`, suggesting `place`, and waits for it.
void MoveToDpi(HWND main, int dpi, RECT place) {
  SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Responds(main);
}

RECT WorkAreaOf(HWND main) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

TEST(MainWindowDpiChange, TheSkinFollowsTheDisplayFitsItsWorkAreaAndComesBackPixelForPixel) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  TestInstall install(KD_DIST_DIR);
  install.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  const kd::LaunchState launch = kd::ParseLaunchState("\"" + install.Launcher() + "\"");
  Face before, at120, at192, after;
  RECT work{};
  bool ran = false;
  RunMainWindow(ContextFor(install, service, launch), [&](DWORD ui) {
    HWND main = WaitForMainDialog(ui);
    if (!main) return;
    while (!IsWindowVisible(main) || !IsWindow(GetDlgItem(main, IDC_BANNER))) Sleep(10);
    // The banner page is blank and stays so; hidden, it cannot differ between two looks.
    ShowWindow(GetDlgItem(main, IDC_BANNER), SW_HIDE);
    Responds(main);
    work = WorkAreaOf(main);
    before = LookSettled(main);
    MoveToDpi(main, 120, RECT{work.left + 5, work.top + 7, work.left + 5 + 900, work.top + 7 + 600});
    at120 = LookSettled(main);
    MoveToDpi(main, 192, RECT{work.left, work.top, work.left + 1454, work.top + 972});
    at192 = LookSettled(main);
    MoveToDpi(main, 96, before.window);
    after = LookSettled(main);
    ran = true;
    ExitWithYes(ui, main);
  });
  ASSERT_TRUE(ran);

  // 96 DPI: the skin's own pixels.
  EXPECT_EQ(before.window.right - before.window.left, 727);
  EXPECT_EQ(before.window.bottom - before.window.top, 486);
  EXPECT_EQ(before.tinted, 0);

  // 120 DPI fits the display: everything at 1.25 times, at the suggested top left.
  EXPECT_EQ(at120.window.left, work.left + 5);
  EXPECT_EQ(at120.window.top, work.top + 7);
  EXPECT_NEAR(at120.window.right - at120.window.left, At(120, 727), 1);
  EXPECT_NEAR(at120.window.bottom - at120.window.top, At(120, 486), 1);
  for (const auto& [id, r] : before.controls) {
    const RECT& scaled = at120.controls[id];
    SCOPED_TRACE(id);
    EXPECT_NEAR(scaled.left, At(120, r.left), 1);
    EXPECT_NEAR(scaled.top, At(120, r.top), 1);
    EXPECT_NEAR(scaled.right - scaled.left, At(120, r.right - r.left), 2);
    EXPECT_NEAR(scaled.bottom - scaled.top, At(120, r.bottom - r.top), 2);
  }
  EXPECT_EQ(at120.tinted, 0) << "magenta-tinted pixels inside the outline";

  // 192 DPI does not fit: the largest scale that does, larger than 120's.
  const int w192 = at192.window.right - at192.window.left, h192 = at192.window.bottom - at192.window.top;
  EXPECT_LE(w192, work.right - work.left);
  EXPECT_LE(h192, work.bottom - work.top);
  EXPECT_GT(w192, At(120, 727));
  // One DPI more (under 1 % at these scales) would not have fitted.
  EXPECT_TRUE(w192 * 101 / 100 > work.right - work.left || h192 * 101 / 100 > work.bottom - work.top)
      << "a larger scale would still have fitted: " << w192 << " x " << h192;
  EXPECT_EQ(at192.tinted, 0) << "magenta-tinted pixels inside the outline";

  // Back at 96 DPI: the same window, pixel for pixel.
  EXPECT_EQ(after.window.right - after.window.left, 727);
  EXPECT_EQ(after.window.bottom - after.window.top, 486);
  for (const auto& [id, r] : before.controls) EXPECT_TRUE(EqualRect(&r, &after.controls[id])) << id;
  ASSERT_EQ(after.pixels.size(), before.pixels.size());
  int differing = 0;
  RECT where{INT_MAX, INT_MAX, -1, -1};
  const int width = before.window.right - before.window.left;
  for (std::size_t i = 0; i < before.pixels.size(); ++i) {
    if (before.pixels[i] == after.pixels[i]) continue;
    ++differing;
    const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
    where = {std::min<LONG>(where.left, x), std::min<LONG>(where.top, y), std::max<LONG>(where.right, x + 1),
             std::max<LONG>(where.bottom, y + 1)};
  }
  EXPECT_EQ(differing, 0) << "within (" << where.left << ", " << where.top << ") - (" << where.right << ", "
                          << where.bottom << ")";
}

}  // namespace
}  // namespace kdtest

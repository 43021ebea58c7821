// The main window's paint in the test's own process: it covers its whole face but the banner's
// rectangle, and leaves the banner alone, so the page never flickers.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "InProcessMainWindow.h"
#include "LauncherProcess.h"
#include "framework/ScopedGdiObject.h"
#include "res/resource.h"
#include "support/DrawingSurface.h"

namespace kdtest {
namespace {

// Drawn over the whole window before it paints: a pixel still this colour afterwards was not
// painted. The background has no pixel of it (checked below).
constexpr COLORREF kUnpainted = RGB(3, 251, 7);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The main window's procedure while the test looks over its shoulder, and what it saw on the
// window's thread around each WM_PAINT: whether the banner needed painting right before and
// right after the window's own paint.
std::atomic<WNDPROC> g_windowProc{nullptr};
std::atomic<HWND> g_banner{nullptr};
std::atomic<int> g_paints{0};
std::atomic<bool> g_bannerDirtyBefore{false};
std::atomic<bool> g_bannerDirtyAfter{false};

bool NeedsPainting(HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE; }

LRESULT CALLBACK WatchPaint(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return CallWindowProcW(g_windowProc, hwnd, msg, wp, lp);
  g_bannerDirtyBefore = NeedsPainting(g_banner);
  const LRESULT result = CallWindowProcW(g_windowProc, hwnd, msg, wp, lp);
  g_bannerDirtyAfter = NeedsPainting(g_banner);
  ++g_paints;
  return result;
}

// IDB_BG as the window carries it: magenta marks what lies outside its outline.
struct Background {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Background LoadBackground() {
  Background bg;
  kd::ScopedBitmap bitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BG)));
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap.Get(), sizeof(bm), &bm)) return bg;
  DrawingSurface surface(bm.bmWidth, bm.bmHeight, 0);
  kd::ScopedCreateDC source(CreateCompatibleDC(surface.Dc()));
  kd::ScopedSelectObject select(source.Get(), bitmap.Get());
  BitBlt(surface.Dc(), 0, 0, bm.bmWidth, bm.bmHeight, source.Get(), 0, 0, SRCCOPY);
  bg.width = bm.bmWidth;
  bg.height = bm.bmHeight;
  for (int y = 0; y < bg.height; ++y)
    for (int x = 0; x < bg.width; ++x) {
      const std::uint32_t rgb = surface.At(x, y);
      bg.pixels.push_back(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
  return bg;
}

struct PaintSeen {
  bool ran = false;
  RECT banner{};
  int paints = 0;             // of the window, watched
  int bannerDirtyAfter = 0;   // of them, how many left the banner to paint again
  bool leftBannerAlone = false;  // one found the banner painted and left it so
  int paintedInBanner = -1;       // pixels of the banner's rectangle the window painted
  int unpaintedElsewhere = -1;    // pixels of the face outside it that it did not paint
};

// Fills the window through a DC of its own with kUnpainted, has it paint everything without
// erasing first, and counts what it painted.
void PaintOverMarker(HWND main, const Background& bg, PaintSeen& seen) {
  RECT client{};
  GetClientRect(main, &client);
  {
    kd::ScopedGetDC dc(main);
    kd::ScopedBrush marker(CreateSolidBrush(kUnpainted));
    FillRect(dc.Get(), &client, marker.Get());
  }
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  Responds(main);
  DrawingSurface shot(bg.width, bg.height, 0);
  {
    kd::ScopedGetDC dc(main);
    BitBlt(shot.Dc(), 0, 0, bg.width, bg.height, dc.Get(), 0, 0, SRCCOPY);
  }
  const std::uint32_t unpainted = (GetRValue(kUnpainted) << 16) | (GetGValue(kUnpainted) << 8) | GetBValue(kUnpainted);
  seen.paintedInBanner = 0;
  seen.unpaintedElsewhere = 0;
  for (int y = 0; y < bg.height; ++y) {
    for (int x = 0; x < bg.width; ++x) {
      if (bg.At(x, y) == kMagenta) continue;  // outside the window's outline
      const bool inBanner = PtInRect(&seen.banner, POINT{x, y}) != FALSE;
      const bool painted = shot.At(x, y) != unpainted;
      if (inBanner && painted) ++seen.paintedInBanner;
      if (!inBanner && !painted) ++seen.unpaintedElsewhere;
    }
  }
}

TEST(MainWindowPaint, CoversTheFaceAroundTheBannersRectangleAndLeavesTheBannerAlone) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  TestInstall install(KD_DIST_DIR);
  install.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  const Background bg = LoadBackground();
  ASSERT_EQ(bg.width, 727);
  ASSERT_EQ(bg.height, 486);
  for (COLORREF pixel : bg.pixels) ASSERT_NE(pixel, kUnpainted);

  const kd::LaunchState launch = kd::ParseLaunchState("\"" + install.Launcher() + "\"");
  PaintSeen seen;
  const INT_PTR result = RunMainWindow(ContextFor(install, service, launch), [&](DWORD ui) {
    HWND main = WaitForMainDialog(ui);
    if (!main) return;
    while (!IsWindowVisible(main)) Sleep(10);
    Responds(main);
    HWND banner = GetDlgItem(main, IDC_BANNER);
    seen.banner = RectInParent(banner);
    // The window paints a corner away from the banner (Exit's), watched from its procedure.
    g_banner = banner;
    g_windowProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(main, GWLP_WNDPROC));
    SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPaint));
    // The banner paints itself in its own time: a paint that finds it still waiting tells
    // nothing, and the corner is painted again a little later.
    for (int attempt = 0; attempt < 10 && !seen.leftBannerAlone; ++attempt) {
      Sleep(100);
      Responds(main);
      g_paints = 0;
      RECT corner{655, 0, 727, 17};
      RedrawWindow(main, &corner, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
      const ULONGLONG deadline = GetTickCount64() + 3000;
      while (g_paints == 0 && GetTickCount64() < deadline) Sleep(10);
      if (g_paints == 0) continue;
      seen.paints += g_paints;
      seen.bannerDirtyAfter += g_bannerDirtyAfter;
      seen.leftBannerAlone = !g_bannerDirtyBefore && !g_bannerDirtyAfter;
    }
    SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_windowProc.load()));
    // With the banner and the language box (which draws its own face over what it finds) out
    // of the way, what the window paints over its whole face.
    ShowWindow(banner, SW_HIDE);
    ShowWindow(GetDlgItem(main, IDC_LANGUAGE), SW_HIDE);
    Responds(main);
    PaintOverMarker(main, bg, seen);
    seen.ran = true;
    ExitWithYes(ui, main);
  });

  EXPECT_EQ(result, IDCANCEL);
  ASSERT_TRUE(seen.ran);
  EXPECT_EQ(seen.banner.left, 10);
  EXPECT_EQ(seen.banner.top, 44);
  EXPECT_EQ(seen.banner.right, 720);
  EXPECT_EQ(seen.banner.bottom, 444);
  ASSERT_GT(seen.paints, 0);
  EXPECT_TRUE(seen.leftBannerAlone) << seen.bannerDirtyAfter << " of " << seen.paints
                                    << " paints of the window left the banner to paint again";
  EXPECT_EQ(seen.paintedInBanner, 0);
  EXPECT_EQ(seen.unpaintedElsewhere, 0);
}

// The language box's faces are partly see-through: painted again and again on its own, the box
// keeps the look it had, instead of blending each face over the one before.
TEST(MainWindowPaint, TheLanguageBoxPaintedAgainOnItsOwnKeepsItsLook) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  TestInstall install(KD_DIST_DIR);
  install.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  const kd::LaunchState launch = kd::ParseLaunchState("\"" + install.Launcher() + "\"");
  std::vector<std::uint32_t> first, again;
  RunMainWindow(ContextFor(install, service, launch), [&](DWORD ui) {
    HWND main = WaitForMainDialog(ui);
    if (!main) return;
    while (!IsWindowVisible(main)) Sleep(10);
    Responds(main);
    HWND combo = GetDlgItem(main, IDC_LANGUAGE);
    RECT client{};
    GetClientRect(combo, &client);
    auto look = [&] {
      DrawingSurface shot(client.right, client.bottom, 0);
      kd::ScopedGetDC dc(combo);
      BitBlt(shot.Dc(), 0, 0, client.right, client.bottom, dc.Get(), 0, 0, SRCCOPY);
      return shot.Block(0, 0, client.right, client.bottom);
    };
    RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    first = look();
    for (int paint = 0; paint < 8; ++paint) RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Responds(main);
    again = look();
    ExitWithYes(ui, main);
  });
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(again.size(), first.size());
  int changed = 0;
  for (std::size_t i = 0; i < first.size(); ++i) changed += first[i] != again[i];
  EXPECT_EQ(changed, 0) << "of " << first.size() << " pixels of the box";
}

}  // namespace
}  // namespace kdtest

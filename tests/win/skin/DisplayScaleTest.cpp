#include "ui/skin/win/DisplayScale.h"

#include <gtest/gtest.h>

#include "framework/ScopedGdiObject.h"

namespace kd {
namespace {

TEST(DisplayScale, AWindowsDpiAndWorkAreaAreTheDisplaysOwn) {
  ScopedGetDC screen(nullptr);
  ASSERT_TRUE(screen.Get());
  const int systemDpi = GetDeviceCaps(screen.Get(), LOGPIXELSX);
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  EXPECT_EQ(WindowDpi(window), systemDpi);
  EXPECT_EQ(WindowDpi(nullptr), systemDpi);
  DestroyWindow(window);

  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const RECT onScreen{10, 10, 737, 496};
  EXPECT_EQ(WorkAreaNear(onScreen), (skin::Size{work.right - work.left, work.bottom - work.top}));
  // Far off every monitor, the nearest one still answers.
  EXPECT_EQ(WorkAreaNear(RECT{-30000, -30000, -29000, -29000}), WorkAreaNear(onScreen));
  // On a display of the test's work area, twice the work area's own size cannot fit.
  const skin::Size huge{2 * (work.right - work.left), 100};
  EXPECT_EQ(ScaleForMonitor(192, huge, onScreen).Dpi(), 96);
  EXPECT_EQ(ScaleForMonitor(192, skin::Size{10, 10}, onScreen).Dpi(), 192);
}

}  // namespace
}  // namespace kd

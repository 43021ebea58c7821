/*
 * Checks the launcher's run-based region builder against the per-pixel reference. It uses the real
 * background art and small synthetic bitmaps drawn from text rows at several depths, plus the
 * inputs the builder must reject. Every comparison builds both regions from the same bitmap and
 * key pair.
 */
#include "ui/skin/win/RegionCreator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PerPixelRegion.h"
#include "framework/ScopedGdiObject.h"
#include "res/resource.h"

namespace kd {
namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr WORD kMagenta16 = 0xF81F;

// Both constructions of the same bitmap cover the same pixels.
void ExpectSameRegion(HBITMAP bitmap, const char* what) {
  ScopedRegion runs(CRegionCreator().CreateRegion(bitmap, kMagenta, kMagenta16));
  ScopedRegion perPixel(kdtest::PerPixelRegion(bitmap, kMagenta, kMagenta16));
  // Both builders must agree even on failure, so a null region from one and a real region from the
  // other fails the test here.
  ASSERT_EQ(runs.IsValid(), perPixel.IsValid()) << what;
  if (runs) {
    EXPECT_TRUE(EqualRgn(runs.Get(), perPixel.Get())) << what;
  }
}

TEST(CRegionCreator, TheBackgroundOutlineEqualsThePerPixelConstruction) {
  ScopedBitmap bg(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BG)));
  ASSERT_TRUE(bg);
  BITMAP bm{};
  GetObjectW(bg.Get(), sizeof(bm), &bm);
  // The point checks below are in this bitmap's pixel coordinates, so they only hold for the 727 x
  // 486 art.
  ASSERT_EQ(bm.bmWidth, 727);
  ASSERT_EQ(bm.bmHeight, 486);
  ExpectSameRegion(bg.Get(), "IDB_BG");

  // The outline is not a rectangle: the corners and the lowered top edge are cut out.
  ScopedRegion region(CRegionCreator().CreateRegion(bg.Get(), kMagenta, kMagenta16));
  ASSERT_TRUE(region);
  RECT box{};
  GetRgnBox(region.Get(), &box);
  EXPECT_EQ(box.right - box.left, 727);
  EXPECT_EQ(box.bottom - box.top, 486);
  EXPECT_TRUE(PtInRegion(region.Get(), 20, 20));
  EXPECT_TRUE(PtInRegion(region.Get(), 720, 5));  // the Exit button's corner stays
  EXPECT_FALSE(PtInRegion(region.Get(), 0, 0));
  EXPECT_FALSE(PtInRegion(region.Get(), 726, 485));
  EXPECT_FALSE(PtInRegion(region.Get(), 400, 5));
  EXPECT_FALSE(PtInRegion(region.Get(), 0, 240));
}

// A device-dependent bitmap of the given depth from text rows: 'M' magenta, '.' dark.
ScopedBitmap Drawn(int bpp, const std::vector<std::string>& rows) {
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  const int bytes = bpp / 8;
  // Rows use the same 16-bit-word padding that PerPixelRegion and GetBitmapBits expect. Padding
  // bytes stay zero.
  const int stride = (w * bpp + 15) / 16 * 2;
  std::vector<BYTE> pixels(static_cast<size_t>(stride) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      BYTE* p = &pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bytes];
      const bool key = rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == 'M';
      if (bytes == 2) {
        // The 16-bit key is written in its device form, low byte first, matching how
        // PerPixelRegion reassembles it.
        const WORD v = key ? kMagenta16 : 0x0841;
        p[0] = LOBYTE(v);
        p[1] = HIBYTE(v);
      } else if (bytes == 1) {
        // One-byte pixels exist only so that EdgeCases can hand the builder a depth it refuses.
        p[0] = key ? 0xFF : 0x10;
      } else {
        // Bytes go in blue, green, red order, so the key bytes FF 00 FF read back as kMagenta.
        p[0] = key ? 0xFF : 0x1f;
        p[1] = key ? 0x00 : 0x17;
        p[2] = key ? 0xFF : 0x14;
      }
    }
  }
  return ScopedBitmap(CreateBitmap(w, h, 1, static_cast<UINT>(bpp), pixels.data()));
}

TEST(CRegionCreator, DepthsAndShapesMatchThePerPixelConstruction) {
  // The shape puts key pixels at corners, on a diagonal, as a whole row and not at all in the last
  // row, so runs start, end and break in different places.
  const std::vector<std::string> shape = {"M...M", ".M.M.", "..M..", "MMMMM", "....."};
  for (int bpp : {16, 24, 32}) {
    ScopedBitmap bitmap = Drawn(bpp, shape);
    ASSERT_TRUE(bitmap) << bpp;
    ExpectSameRegion(bitmap.Get(), (std::to_string(bpp) + "-bit").c_str());
  }
}

TEST(CRegionCreator, EdgeCases) {
  CRegionCreator creator;
  EXPECT_FALSE(creator.CreateRegion(nullptr, kMagenta, kMagenta16));
  ScopedBitmap allKey = Drawn(32, {"MMM", "MMM"});
  // A bitmap with no kept pixel gives no region rather than an empty one.
  EXPECT_FALSE(creator.CreateRegion(allKey.Get(), kMagenta, kMagenta16));
  ScopedBitmap eightBit = Drawn(8, {"....", "...."});
  ASSERT_TRUE(eightBit);
  // The 8-bit bitmap is created successfully, so the null result comes from the builder rejecting
  // its depth.
  EXPECT_FALSE(creator.CreateRegion(eightBit.Get(), kMagenta, kMagenta16));

  ScopedBitmap noKey = Drawn(24, {"...", "...", "..."});
  ScopedRegion full(creator.CreateRegion(noKey.Get(), kMagenta, kMagenta16));
  ScopedRegion rect(CreateRectRgn(0, 0, 3, 3));
  ASSERT_TRUE(full);
  // With no key pixel at all, the runs must merge into exactly the 3 x 3 rectangle.
  EXPECT_TRUE(EqualRgn(full.Get(), rect.Get()));

  // A 16-bit bitmap ignores keyColour: with another key16 nothing is cut out.
  ScopedBitmap sixteen = Drawn(16, {"M.", ".M"});
  ScopedRegion other(creator.CreateRegion(sixteen.Get(), kMagenta, 0x1234));
  ScopedRegion whole(CreateRectRgn(0, 0, 2, 2));
  ASSERT_TRUE(other);
  EXPECT_TRUE(EqualRgn(other.Get(), whole.Get()));
}

}  // namespace
}  // namespace kd

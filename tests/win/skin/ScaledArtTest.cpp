#include "ui/skin/win/ScaledArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ScopedGdiObject.h"
#include "res/resource.h"
#include "ui/skin/win/RegionCreator.h"
#include "ui/win/PngResource.h"

namespace kd {
namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr WORD kMagenta16 = 0xF81F;
constexpr std::uint32_t kStoredMagenta = 0xFF00FF;  // as a 32-bit pixel holds it, blue low

// A bitmap's pixels as 32-bit values (blue in the low byte), rows top to bottom.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> values;
  std::uint32_t At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
};

Pixels Read(HBITMAP bitmap) {
  Pixels p;
  BITMAP bm{};
  if (GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return p;
  p.width = bm.bmWidth;
  p.height = bm.bmHeight;
  p.values.resize(static_cast<std::size_t>(p.width) * p.height);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), p.width, -p.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  ScopedGetDC screen(nullptr);
  if (GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(p.height), p.values.data(), &info, DIB_RGB_COLORS) !=
      p.height) {
    p.values.clear();
  }
  return p;
}

int Channel(std::uint32_t v, int c) { return static_cast<int>((v >> (8 * c)) & 0xFF); }

// Whether `v` lies, channel by channel, between the darkest and the brightest art (non-key)
// pixels of the source near (sx, sy): a blend of the art, with nothing of the key in it.
bool IsBlendOfArtNear(const Pixels& source, double sx, double sy, std::uint32_t v) {
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  bool any = false;
  for (int y = static_cast<int>(sy) - 1; y <= static_cast<int>(sy) + 2; ++y) {
    for (int x = static_cast<int>(sx) - 1; x <= static_cast<int>(sx) + 2; ++x) {
      const std::uint32_t s = source.At(std::clamp(x, 0, source.width - 1), std::clamp(y, 0, source.height - 1));
      if (s == kStoredMagenta) continue;
      any = true;
      for (int c = 0; c < 3; ++c) {
        low[c] = std::min(low[c], Channel(s, c));
        high[c] = std::max(high[c], Channel(s, c));
      }
    }
  }
  for (int c = 0; c < 3; ++c) {
    if (Channel(v, c) < low[c] || Channel(v, c) > high[c]) return false;
  }
  return any;
}

TEST(ScaleKeyedBitmap, TheBackgroundScalesWithoutAPinkFringeAndItsOutlineCutsTheSameWay) {
  ScopedBitmap bg(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BG)));
  ASSERT_TRUE(bg);
  const Pixels source = Read(bg.Get());
  ASSERT_EQ(source.values.size(), 727u * 486u);
  for (int dpi : {144, 192}) {
    const skin::SkinScale scale(dpi);
    ScopedBitmap scaled = ScaleKeyedBitmap(bg.Get(), scale, kMagenta, kMagenta16);
    ASSERT_TRUE(scaled) << dpi;
    const Pixels p = Read(scaled.Get());
    ASSERT_EQ((skin::Size{p.width, p.height}), scale.Of(skin::Size{727, 486})) << dpi;
    ASSERT_FALSE(p.values.empty());
    int outside = 0, strays = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const std::uint32_t v = p.At(x, y);
        if (v == kStoredMagenta) {
          ++outside;
          continue;
        }
        const double sx = (x + 0.5) * 727 / p.width - 0.5, sy = (y + 0.5) * 486 / p.height - 0.5;
        if (!IsBlendOfArtNear(source, sx, sy, v)) {
          if (++strays <= 5) ADD_FAILURE() << dpi << ": " << x << "," << y << " is " << std::hex << v;
        }
      }
    }
    EXPECT_EQ(strays, 0) << dpi;
    // The background has 6725 key pixels; scaled, about that many times the factor squared.
    const double expectedOutside = 6725.0 * dpi * dpi / (96 * 96);
    EXPECT_NEAR(outside, expectedOutside, expectedOutside * 0.2) << dpi;

    ScopedRegion region(CRegionCreator().CreateRegion(scaled.Get(), kMagenta, kMagenta16));
    ASSERT_TRUE(region) << dpi;
    RECT box{};
    GetRgnBox(region.Get(), &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, p.width) << dpi;
    EXPECT_EQ(box.bottom, p.height) << dpi;
    auto inRegion = [&](int x, int y) { return PtInRegion(region.Get(), scale.Length(x), scale.Length(y)) != FALSE; };
    EXPECT_FALSE(inRegion(0, 0)) << dpi;  // the corners are cut
    EXPECT_FALSE(inRegion(726, 485)) << dpi;
    EXPECT_FALSE(inRegion(400, 5)) << dpi;  // the lowered top edge
    EXPECT_FALSE(inRegion(0, 240)) << dpi;  // the notch in the left edge
    EXPECT_TRUE(inRegion(720, 5)) << dpi;   // the Exit button's corner stays
    EXPECT_TRUE(inRegion(20, 20)) << dpi;
  }
}

TEST(ScaleKeyedBitmap, SixteenBitBitmapsFindTheirKeyInDeviceFormat) {
  // A 4 x 4 grey square framed by the 5-6-5 key: doubled, the square covers the middle 4 x 4.
  const WORD k = kMagenta16, g = 0x8410;
  const WORD bits[16] = {k, k, k, k, k, g, g, k, k, g, g, k, k, k, k, k};
  ScopedBitmap sixteen(CreateBitmap(4, 4, 1, 16, bits));
  ASSERT_TRUE(sixteen);
  ScopedBitmap scaled = ScaleKeyedBitmap(sixteen.Get(), skin::SkinScale(192), kMagenta, kMagenta16);
  ASSERT_TRUE(scaled);
  const Pixels p = Read(scaled.Get());
  ASSERT_EQ(p.width, 8);
  std::string mask;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) mask += p.At(x, y) == kStoredMagenta ? '.' : '#';
    mask += '/';
  }
  EXPECT_EQ(mask, "......../......../..####../..####../..####../..####../......../......../");
  EXPECT_FALSE(ScaleKeyedBitmap(nullptr, skin::SkinScale(192), kMagenta, kMagenta16));
}

TEST(ScaleImage, APngFaceKeepsItsAlphaPremultiplied) {
  CImage label;
  LoadPngResource(IDB_LANGUAGE_SELECTION, label);
  ASSERT_FALSE(label.IsNull());
  for (int dpi : {96, 144, 192}) {
    const skin::SkinScale scale(dpi);
    CImage scaled;
    ASSERT_TRUE(ScaleImage(label, scale, scaled)) << dpi;
    EXPECT_EQ((skin::Size{scaled.GetWidth(), scaled.GetHeight()}), scale.Of(skin::Size{130, 28})) << dpi;
    EXPECT_TRUE(scaled.HasAlpha());
    int translucent = 0;
    for (int y = 0; y < scaled.GetHeight(); ++y) {
      for (int x = 0; x < scaled.GetWidth(); ++x) {
        const std::uint32_t v = scaled.GetStoredPixel(x, y);
        const int alpha = static_cast<int>(v >> 24);
        for (int c = 0; c < 3; ++c) ASSERT_LE(Channel(v, c), alpha) << dpi << ": " << x << "," << y;
        if (alpha > 0 && alpha < 255) ++translucent;
        if (dpi == 96) {
          ASSERT_EQ(v, label.GetStoredPixel(x, y)) << x << "," << y;
        }
      }
    }
    EXPECT_GT(translucent, 0) << dpi;  // the label's edges are soft
  }

  CImage empty, scaled;
  EXPECT_FALSE(ScaleImage(empty, skin::SkinScale(144), scaled));
  EXPECT_TRUE(scaled.IsNull());
  // 2000 x 2000 at forty times would need 25 GB: refused, though its byte count wraps 32 bits.
  CImage large;
  ASSERT_TRUE(large.Create(2000, 2000, true, std::vector<std::uint8_t>(2000u * 2000u * 4u, 0)));
  EXPECT_FALSE(ScaleImage(large, skin::SkinScale(skin::SkinScale::kMaxDpi), scaled));
  EXPECT_TRUE(scaled.IsNull());
}

}  // namespace
}  // namespace kd

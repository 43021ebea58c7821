/*
 * Checks LoadPngResource, which fills a kd::CImage from a "PNG" resource of this program. Each
 * skin PNG must load at its known size as a 32-bit image with alpha, and drawing the language
 * label must composite each pixel by its alpha (matched against BlendOver) so transparent white
 * never reaches the surface. A number with no PNG must show a stop message box on every call,
 * which a helper thread reads and closes so the test does not block, and must leave the image
 * empty and undrawable. Two loads of the same number must give images that share no pixels.
 */
#include "ui/win/PngResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "GdiplusPng.h"
#include "framework/ScopedGdiObject.h"
#include "res/resource.h"
#include "support/DrawingSurface.h"
#include "support/ProcessWindows.h"
#include "ui/AlphaBlend.h"

namespace kd {
namespace {

// Splits a stored 0xAARRGGBB pixel low byte first, in the member order the tests build Bgra with:
// 0x80302010 becomes {0x10,0x20,0x30,0x80}.
Bgra Unpack(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

// A surface filled with one colour (alpha included), to draw images onto.
kdtest::DrawingSurface Filled(int w, int h, Bgra fill) { return {w, h, RGB(fill.r, fill.g, fill.b), fill.a}; }

TEST(LoadPngResource, EveryPngOfTheSkinLoadsWithAlpha) {
  struct Case {
    WORD id;
    int w, h;
  } cases[] = {{IDB_LANGUAGE_SELECTION, 130, 28}, {IDB_COMBO_NORMAL, 117, 24}, {IDB_COMBO_HOVER, 117, 24},
               {IDB_COMBO_DROPPED, 117, 24},      {IDB_LIST_SELECTED, 117, 20}, {IDB_LIST_ITEM, 117, 20}};
  for (const Case& c : cases) {
    CImage image;
    LoadPngResource(c.id, image);
    ASSERT_FALSE(image.IsNull()) << c.id;
    EXPECT_EQ(image.GetWidth(), c.w) << c.id;
    EXPECT_EQ(image.GetHeight(), c.h) << c.id;
    EXPECT_EQ(image.GetBPP(), 32) << c.id;
    EXPECT_TRUE(image.HasAlpha()) << c.id;
  }
}

// The label's transparent pixels are white in the file; drawn, they must not show.
TEST(LoadPngResource, DrawingCompositesByAlphaAndTransparentWhiteLeavesTheDestination) {
  // The file itself, as the system decodes it, straight: the fixture has white transparent pixels.
  HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(IDB_LANGUAGE_SELECTION), L"PNG");
  ASSERT_NE(info, nullptr);
  const auto straight = kdtest::DecodeWithGdiplus(
      {static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, info))), SizeofResource(nullptr, info)},
      /*premultiply=*/false);
  ASSERT_TRUE(straight.has_value());
  // A precondition: unless the file really has white, fully transparent pixels, the test below
  // would not prove that they stay hidden.
  ASSERT_EQ((Bgra{straight->bgra[0], straight->bgra[1], straight->bgra[2], straight->bgra[3]}),
            (Bgra{255, 255, 255, 0}));

  CImage label;
  LoadPngResource(IDB_LANGUAGE_SELECTION, label);
  ASSERT_FALSE(label.IsNull());
  // A dark, opaque colour, far from white, so any white leaking from transparent pixels would
  // show.
  const Bgra background{0x1f, 0x17, 0x14, 255};
  const kdtest::DrawingSurface surface = Filled(label.GetWidth(), label.GetHeight(), background);
  ASSERT_TRUE(label.AlphaBlend(surface.Dc(), 0, 0, 130, 28, 0, 0, 130, 28));

  int transparent = 0, opaque = 0, mixed = 0;
  for (int y = 0; y < label.GetHeight(); ++y) {
    for (int x = 0; x < label.GetWidth(); ++x) {
      const Bgra src = Unpack(label.GetStoredPixel(x, y));
      // The tolerance of 1 allows for rounding between the system's blend and BlendOver;
      // transparent pixels are then held to an exact match below.
      const Bgra expected = BlendOver(background, src);
      const Bgra got = Unpack(surface.Pixel(x, y));
      ASSERT_NEAR(got.r, expected.r, 1) << x << "," << y;
      ASSERT_NEAR(got.g, expected.g, 1) << x << "," << y;
      ASSERT_NEAR(got.b, expected.b, 1) << x << "," << y;
      if (src.a == 0) {
        ++transparent;
        ASSERT_EQ(got.r, background.r);
        ASSERT_EQ(got.g, background.g);
        ASSERT_EQ(got.b, background.b);
      } else if (src.a == 255) {
        ++opaque;
      } else {
        ++mixed;
      }
    }
  }
  // The label has all three kinds, so each rule above was exercised.
  EXPECT_GT(transparent, 0);
  EXPECT_GT(opaque, 0);
  EXPECT_GT(mixed, 0);
}

// Answers the message boxes of this process from another thread and records them.
class MessageBoxWatcher {
public:
  MessageBoxWatcher() : thread_([this] { Run(); }) {}
  ~MessageBoxWatcher() {
    stop_ = true;
    thread_.join();
  }
  std::vector<kdtest::SeenDialog> Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

private:
  void Run() {
    std::vector<HWND> answered;
    while (!stop_) {
      // Polls this process's top-level windows every 20 ms; the answered list keeps a box that is
      // still closing from being recorded twice.
      for (HWND hwnd : kdtest::TopLevelWindowsOf(GetCurrentProcessId())) {
        if (std::find(answered.begin(), answered.end(), hwnd) != answered.end()) continue;
        kdtest::SeenDialog d = kdtest::ReadDialog(hwnd);
        if (d.className != "#32770") continue;
        answered.push_back(hwnd);
        {
          std::lock_guard lock(mutex_);
          seen_.push_back(d);
        }
        // Posted rather than sent, so the watcher never waits on the thread that owns the box.
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
      }
      Sleep(20);
    }
  }
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<kdtest::SeenDialog> seen_;
  // Declared last, so stop_, mutex_ and seen_ are constructed before the constructor starts Run on
  // this thread.
  std::thread thread_;
};

TEST(LoadPngResource, AMissingPngShowsTheMessageOncePerCallAndLeavesTheImageEmpty) {
  CImage image;
  LoadPngResource(IDB_COMBO_NORMAL, image);
  ASSERT_FALSE(image.IsNull());
  std::vector<kdtest::SeenDialog> seen;
  {
    MessageBoxWatcher watcher;
    // No PNG has this number, so the lookup fails and the message box is expected.
    LoadPngResource(186, image);  // 186 exists only as a bitmap
    EXPECT_TRUE(image.IsNull());
    // Called again on an image that is already empty: a second box is still expected, so the
    // message is not shown only once.
    LoadPngResource(186, image);
    seen = watcher.Seen();
  }
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& d : seen) {
    EXPECT_EQ(d.MessageText(), "fail to loading IDB_LANGUAGE_SELECTION image");
    EXPECT_EQ(d.icon, kdtest::BoxIcon::Stop);
  }
  EXPECT_TRUE(image.IsNull());
  const kdtest::DrawingSurface surface = Filled(4, 4, {1, 2, 3, 255});
  // An empty image refuses to draw and must leave the surface's pixels as they were.
  EXPECT_FALSE(image.AlphaBlend(surface.Dc(), 0, 0, 4, 4, 0, 0, 4, 4));
  EXPECT_EQ(Unpack(surface.Pixel(1, 1)), (Bgra{1, 2, 3, 255}));
}

TEST(LoadPngResource, TheSameNumberTwiceGivesTwoIndependentImages) {
  auto first = std::make_unique<CImage>();
  CImage second;
  LoadPngResource(IDB_COMBO_HOVER, *first);
  LoadPngResource(IDB_COMBO_HOVER, second);
  ASSERT_FALSE(first->IsNull());
  ASSERT_FALSE(second.IsNull());
  EXPECT_NE(first->GetHandle(), second.GetHandle());
  const std::uint32_t before = second.GetStoredPixel(50, 10);
  // Row 10, column 50 of a 117-wide, 4-byte-per-pixel image: (10*117+50)*4 = 4880, the pixel's
  // first byte, flipped in the first image only.
  first->GetBits()[(10 * 117 + 50) * 4] ^= 0xFF;  // change one image
  EXPECT_EQ(second.GetStoredPixel(50, 10), before);
  // Destroying the first image must not free or change pixels that the second one still reads or
  // draws.
  first.reset();  // and drop it
  EXPECT_EQ(second.GetStoredPixel(50, 10), before);
  const kdtest::DrawingSurface surface = Filled(117, 24, {0, 0, 0, 255});
  EXPECT_TRUE(second.AlphaBlend(surface.Dc(), 0, 0, 117, 24, 0, 0, 117, 24));
}

}  // namespace
}  // namespace kd

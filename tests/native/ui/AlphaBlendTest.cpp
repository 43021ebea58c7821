/*
 * Checks the 8-bit arithmetic of premultiplied alpha. MulDiv255 computes a rounded v * a / 255.
 * Premultiply scales the colour of each whole BGRA pixel by its alpha, in place. BlendOver puts a
 * premultiplied source over a destination, with an optional constant alpha.
 */
#include "ui/AlphaBlend.h"

#include <gtest/gtest.h>

#include <vector>

namespace kd {
namespace {

// Straight colour -> premultiplied, as the loader does once per image.
Bgra Premultiplied(Bgra straight) {
  // Bgra fields go in blue, green, red, alpha order, the byte order Premultiply works on.
  std::vector<std::uint8_t> px{straight.b, straight.g, straight.r, straight.a};
  Premultiply(px);
  return {px[0], px[1], px[2], px[3]};
}

TEST(MulDiv255, IsRoundedAndExactAtTheEnds) {
  // All 65536 pairs are checked, so both ends are covered along with every rounding case; for v =
  // 200 and a = 128, 51455 / 510 gives 100, the rounded 100.39.
  for (int v = 0; v < 256; ++v) {
    for (int a = 0; a < 256; ++a) {
      const int expected = (v * a * 2 + 255) / 510;  // round(v * a / 255)
      ASSERT_EQ(MulDiv255(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(a)), expected) << v << " " << a;
    }
  }
}

TEST(Premultiply, ScalesColourByAlphaAndKeepsAlpha) {
  std::vector<std::uint8_t> px{
      255, 255, 255, 0,    // white, transparent -> black, transparent
      10, 20, 30, 255,     // opaque: unchanged
      200, 100, 50, 128,   // half
      7, 7, 7,             // trailing partial pixel: untouched
  };
  Premultiply(px);
  // 200 * 128 / 255 = 100.4 rounds to 100, and 50 gives 25.1, so 25; the last three bytes form no
  // whole pixel and stay 7.
  EXPECT_EQ(px, (std::vector<std::uint8_t>{0, 0, 0, 0, 10, 20, 30, 255, 100, 50, 25, 128, 7, 7, 7}));
}

TEST(BlendOver, AlphaZeroLeavesTheDestinationWhateverTheColour) {
  const Bgra dst{0x1f, 0x17, 0x14, 255};
  for (Bgra colour : {Bgra{255, 255, 255, 0}, Bgra{0, 0, 0, 0}, Bgra{255, 0, 255, 0}, Bgra{12, 200, 99, 0}}) {
    EXPECT_EQ(BlendOver(dst, Premultiplied(colour)), dst) << int(colour.r);
  }
}

TEST(BlendOver, AlphaFullReplacesAndHalfMixes) {
  const Bgra dst{0, 0, 0, 255};
  EXPECT_EQ(BlendOver(dst, Premultiplied({40, 80, 200, 255})), (Bgra{40, 80, 200, 255}));
  EXPECT_EQ(BlendOver(Bgra{200, 200, 200, 255}, Premultiplied({40, 80, 200, 255})), (Bgra{40, 80, 200, 255}));
  // 128 of white over black and of black over white: both close to the middle grey.
  const Bgra whiteOverBlack = BlendOver(dst, Premultiplied({255, 255, 255, 128}));
  const Bgra blackOverWhite = BlendOver(Bgra{255, 255, 255, 255}, Premultiplied({0, 0, 0, 128}));
  // White at 128 premultiplies to 128 and black below adds nothing, so the result is 128; black
  // over white keeps 127/255 of the white, so 127.
  EXPECT_EQ(whiteOverBlack, (Bgra{128, 128, 128, 255}));
  EXPECT_EQ(blackOverWhite, (Bgra{127, 127, 127, 255}));
}

TEST(BlendOver, ConstantAlphaScalesTheSource) {
  const Bgra dst{0, 0, 0, 255};
  EXPECT_EQ(BlendOver(dst, Premultiplied({255, 255, 255, 255}), 0), dst);
  // A constant alpha of 128 scales full white to 128 over black, while 0 leaves the destination as
  // it is.
  EXPECT_EQ(BlendOver(dst, Premultiplied({255, 255, 255, 255}), 128), (Bgra{128, 128, 128, 255}));
}

}  // namespace
}  // namespace kd

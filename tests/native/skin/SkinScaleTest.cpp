/*
 * Checks SkinScale, which maps lengths, sizes, rectangles and font heights from 96-dpi art to a
 * display's dpi. ScaleForDisplay takes the display dpi and raises anything below 96 to 96. It then
 * lowers the dpi until the main window's art fits the work area, when that area has both
 * dimensions, and caps it at kMaxDpi. The other tests check rounding half away from zero and
 * saturation at the int limit. They also check that a scaled layout keeps its edge order and stays
 * within a pixel of the exact size.
 */
#include "ui/skin/SkinScale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kd::skin {
namespace {

// The main window's art size at 96 dpi, which the work-area cap must fit.
constexpr Size kMainWindow{727, 486};

TEST(ScaleForDisplay, TheDisplaysDpiCappedToTheWorkAreaNeverBelowTheArtsOwn) {
  struct Case {
    const char* name;
    int dpi;
    Size workArea;
    int expected;
  } cases[] = {
      {"96", 96, {1920, 1040}, 96},
      {"120", 120, {1920, 1040}, 120},
      {"144", 144, {1920, 1040}, 144},
      {"192 fits exactly enough", 192, {1454, 972}, 192},
      // 727 * 135 / 96 = 1022.3; at 136 the window would be 1030 wide.
      {"192 on 1024 x 768", 192, {1024, 768}, 135},
      // 486 * 158 / 96 = 799.875 rounds to 800, which fits; 159 gives 805.
      {"the height caps", 192, {2000, 800}, 158},
      {"one pixel short of 192", 192, {1453, 972}, 191},
      {"work area smaller than the art", 144, {640, 480}, 96},
      {"unknown dpi", 0, {1920, 1040}, 96},
      {"negative dpi", -120, {1920, 1040}, 96},
      {"below 96", 72, {1920, 1040}, 96},
      {"empty work area: no cap", 192, {0, 0}, 192},
      {"work area without height: no cap", 144, {1024, 0}, 144},
      {"huge dpi, no cap", 100000, {0, 0}, SkinScale::kMaxDpi},
      {"huge dpi, capped", 100000, {4000, 4000}, 528},  // 727 * 528 / 96 = 3998.5 -> 3999
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleForDisplay(c.dpi, kMainWindow, c.workArea).Dpi(), c.expected) << c.name;
  }
}

TEST(SkinScale, LengthsRoundHalfAwayFromZero) {
  struct Case {
    int dpi, v, expected;
  } cases[] = {
      {96, 727, 727},
      {96, -5, -5},
      {144, 1, 2},
      {144, 3, 5},
      {144, -1, -2},
      {144, -3, -5},
      {120, 2, 3},
      {120, 1, 1},
      {192, 727, 1454},
      {144, 0, 0},
      {3840, 0x7FFFFFFF, 0x7FFFFFFF},
  };
  // At 144 dpi, 3 gives 4.5 and so 5, while -3 gives -5; the largest int at 3840 dpi stays the
  // largest int instead of overflowing.
  for (const Case& c : cases) EXPECT_EQ(SkinScale(c.dpi).Length(c.v), c.expected) << c.dpi << " " << c.v;
  // 727 * 1.5 = 1090.5 rounds away from zero to 1091; 486 * 1.5 is exactly 729.
  EXPECT_EQ(SkinScale(144).Of(kMainWindow), (Size{1091, 729}));
  // A dpi below 96 reads as 96, as it does in ScaleForDisplay.
  EXPECT_EQ(SkinScale(10).Dpi(), 96);
  EXPECT_TRUE(SkinScale().IsIdentity());
}

TEST(SkinScale, TheMainWindowsLayoutKeepsItsEdgesInOrderAndItsSizesInProportion) {
  const std::vector<Rect> layout = {
      {0, 0, 727, 486},      // the window
      {10, 44, 720, 444},    // banner
      {544, 447, 721, 484},  // Game Start
      {419, 454, 536, 471},  // language combo
      {288, 451, 418, 479},  // language label
      {655, 0, 727, 17},     // Exit
      {8, 456, 103, 476},    // Homepage
      {108, 456, 203, 476},  // Register
      {10, 44, 365, 444},    // two halves that touch
      {365, 44, 720, 444},
  };
  auto order = [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; };
  // 120 and 168 scale by 1.25 and 1.75, so edges land on quarters rather than only on the halves
  // of 144.
  for (int dpi : {144, 192, 120, 168}) {
    const SkinScale scale(dpi);
    for (const Rect& a : layout) {
      const Rect s = scale.Of(a);
      // Multiplying both sides by 96 keeps the check in integers: the scaled width may differ from
      // width * dpi / 96 by at most one pixel.
      EXPECT_LE(std::abs(s.Width() * 96 - a.Width() * dpi), 96) << dpi << ": width of " << a.left << "," << a.top;
      EXPECT_LE(std::abs(s.Height() * 96 - a.Height() * dpi), 96) << dpi << ": height of " << a.left << "," << a.top;
      for (const Rect& b : layout) {
        // Edges that touch still touch, and a gap never closes or turns into an overlap.
        const Rect t = scale.Of(b);
        EXPECT_EQ(order(s.right, t.left), order(a.right, b.left)) << dpi;
        EXPECT_EQ(order(s.bottom, t.top), order(a.bottom, b.top)) << dpi;
        EXPECT_EQ(order(s.left, t.left), order(a.left, b.left)) << dpi;
      }
    }
  }
}

TEST(SkinScale, FontHeightIsTheDialogManagersCharacterHeight) {
  struct Case {
    int dpi, points, expected;
  } cases[] = {
      {96, 8, -11},                  // 10.67
      {120, 8, -13},                 // 13.33
      {144, 8, -16}, {192, 8, -21},  // 21.33
      {108, 1, -2},                  // 1.5 rounds away from zero, as MulDiv does
      {96, 9, -12},
  };
  // The result is negative, as a character height is, with magnitude points * dpi / 72; at 96 dpi,
  // 9 points gives exactly 12.
  for (const Case& c : cases) EXPECT_EQ(SkinScale(c.dpi).FontHeight(c.points), c.expected) << c.dpi << " " << c.points;
}

}  // namespace
}  // namespace kd::skin

/*
 * Checks that keyed bitmaps of 16, 24 and 32 bits per pixel, and premultiplied BGRA buffers,
 * resample into tightly packed images of four bytes per pixel. Draw turns rows of letters into a
 * padded byte buffer and a PixelRows view of it. At, ColourAt, IsKey and Mask read the result
 * back, Mask as one string per row. The keyed tests cover same-size copies, outlines scaled about
 * pixel centres, and inside colours that never become the key. The premultiplied tests cover
 * identity, colour never above alpha and a linear ramp. The last test feeds malformed sizes and
 * buffers and expects an empty image or false, with the caller's memory left untouched.
 */
#include "ui/skin/Resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::skin {
namespace {

// The key for 24- and 32-bit art, the same bytes kKeyBgr writes; every keyed call here passes it
// together with kMagenta16.
constexpr std::uint32_t kMagenta = 0xFF00FF;
// The key in 5-6-5 form, the only 16-bit value Colour16Of gives for 'M'.
constexpr std::uint16_t kMagenta16 = 0xF81F;

using Bgr = std::array<std::uint8_t, 3>;  // blue, green, red
constexpr Bgr kKeyBgr = {0xFF, 0x00, 0xFF};
// Grey lies below white in each channel, so the two-tone test can use the pair as per-channel
// bounds.
constexpr Bgr kGrey = {0x80, 0x80, 0x80};
constexpr Bgr kWhite = {0xF0, 0xF0, 0xF0};

// A keyed bitmap drawn as text: 'M' the key, 'g' grey, 'w' white, 'a' and 'b' colours one step
// off the key on either side, any other letter a colour of its own.
struct KeyedArt {
  // Owns the pixel bytes; rows points into this buffer, so the buffer must stay alive and
  // unresized while rows is in use.
  std::vector<std::uint8_t> bytes;
  PixelRows rows;
};

Bgr ColourOf(char c) {
  switch (c) {
    case 'M':
      return kKeyBgr;
    case 'g':
      return kGrey;
    case 'w':
      return kWhite;
    case 'a':
      return {0xFE, 0x00, 0xFF};
    case 'b':
      return {0xFF, 0x00, 0xFE};
    default:
      // Channels wrap modulo 256: 'p' (112) gives blue 16, green 176 and red 112, nowhere near the
      // key.
      return {static_cast<std::uint8_t>(c * 7), static_cast<std::uint8_t>(c * 13), static_cast<std::uint8_t>(c)};
  }
}

// 16-bit pixels are 5-6-5: 'M' is key16, other letters a colour whose fields widen exactly.
std::uint16_t Colour16Of(char c) {
  // Green is all ones and blue zero, so no letter can match the key, whose green is zero; red is
  // the letter's low five bits, so 'p' gives 16, which widens to 132.
  return c == 'M' ? kMagenta16 : static_cast<std::uint16_t>((c & 0x1F) << 11 | 0x07E0);
}

KeyedArt Draw(int bpp, const std::vector<std::string>& text, std::size_t padding = 0) {
  KeyedArt art;
  const int width = static_cast<int>(text[0].size()), height = static_cast<int>(text.size());
  // Rows may carry bytes past the pixels: width 6 at 24 bits with padding 2 gives a stride of 20.
  const std::size_t stride = static_cast<std::size_t>(width * bpp / 8) + padding;
  art.bytes.assign(stride * text.size(), 0xFF);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = art.bytes.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x * bpp / 8);
      const char c = text[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (bpp == 16) {
        const std::uint16_t v = Colour16Of(c);
        // 16-bit pixels are stored low byte first.
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
      } else {
        const Bgr colour = ColourOf(c);
        std::copy(colour.begin(), colour.end(), p);
        if (bpp == 32) p[3] = 0x5A;  // the fourth byte means nothing
      }
    }
  }
  // The fields are the data pointer, byte count, width, height, stride and bits per pixel, in the
  // same order the refusal test uses.
  art.rows = {art.bytes.data(), art.bytes.size(), width, height, stride, bpp};
  return art;
}

std::array<std::uint8_t, 4> At(const Bgra32Image& image, int x, int y) {
  // The output has no row padding, so pixel (x, y) starts at (y * width + x) * 4.
  const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Bgr ColourAt(const Bgra32Image& image, int x, int y) {
  const auto p = At(image, x, y);
  return {p[0], p[1], p[2]};
}

bool IsKey(const Bgra32Image& image, int x, int y) {
  // A pixel counts as key only if all four bytes match, alpha 0 included.
  return At(image, x, y) == std::array<std::uint8_t, 4>{0xFF, 0, 0xFF, 0};
}

// '#' inside the outline, '.' outside.
std::vector<std::string> Mask(const Bgra32Image& image) {
  std::vector<std::string> mask(static_cast<std::size_t>(image.height),
                                std::string(static_cast<std::size_t>(image.width), '#'));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (IsKey(image, x, y)) mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '.';
  return mask;
}

TEST(ResampleKeyed, TheSameSizeGivesTheSamePixels) {
  const std::vector<std::string> text = {"MMpqMM", "Mrstu.", "vwxyzM", "MMMMgM"};
  for (int bpp : {16, 24, 32}) {
    // Two bytes of padding per row make the stride differ from width times bytes per pixel at
    // every depth.
    const KeyedArt art = Draw(bpp, text, 2);
    const Bgra32Image same = ResampleKeyed(art.rows, kMagenta, kMagenta16, {6, 4});
    ASSERT_EQ(same.pixels.size(), 6u * 4 * 4) << bpp;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const char c = text[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        Bgr expected = ColourOf(c);
        // 16-bit art keeps only part of its letter's colour: blue stays 0, the six green bits of
        // ones widen to 0xFF, and the five red bits repeat into eight, so 'p' becomes 132.
        if (bpp == 16 && c != 'M') {
          const int r5 = c & 0x1F;
          expected = {0x00, 0xFF, static_cast<std::uint8_t>(r5 << 3 | r5 >> 2)};
        }
        EXPECT_EQ(ColourAt(same, x, y), expected) << bpp << "-bit at " << x << "," << y;
        // The alpha byte comes out 0 for art and key alike, even though the 32-bit input held 0x5A
        // there.
        EXPECT_EQ(At(same, x, y)[3], 0) << bpp;
      }
    }
  }
}

// A grey shape of 62 pixels on the key, with a notch cut into its top edge (columns 6-7).
const std::vector<std::string> kNotched = {
    "MMMMMMMMMMMMMM", "MMggggMMggggMM", "MgggggMMgggggM", "MgggggMMgggggM",
    "MggggggggggggM", "MggggggggggggM", "MMggggggggggMM", "MMMMMMMMMMMMMM",
};

TEST(ResampleKeyed, ScaledArtHasOnlyTheArtsColourInsideAndExactlyTheKeyOutside) {
  // kNotched is 14 by 8; SkinScale makes it 21 by 12 at 144 dpi and 28 by 16 at 192 dpi.
  const KeyedArt art = Draw(24, kNotched);
  for (int dpi : {144, 192}) {
    const Size size = SkinScale(dpi).Of(Size{14, 8});
    const Bgra32Image scaled = ResampleKeyed(art.rows, kMagenta, kMagenta16, size);
    ASSERT_EQ(scaled.width, size.width);
    ASSERT_EQ(scaled.height, size.height);
    int inside = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        if (IsKey(scaled, x, y)) continue;
        ++inside;
        // Grey is the art's only colour, so any other inside value would be a blend with the key.
        EXPECT_EQ(ColourAt(scaled, x, y), kGrey) << dpi << ": " << x << "," << y;
      }
    }
    // The area grows with the square of the ratio: 62 pixels become 139.5 at 144 dpi and 248 at
    // 192 dpi, and the 15% margin absorbs the edge pixels.
    const double area = 62.0 * dpi * dpi / (96 * 96);
    EXPECT_NEAR(inside, area, area * 0.15) << dpi;
    const SkinScale scale(dpi);
    // The notch stays open, the shape around it stays whole; the corners stay cut.
    EXPECT_TRUE(IsKey(scaled, scale.Length(7), scale.Length(2))) << dpi;
    EXPECT_FALSE(IsKey(scaled, scale.Length(4), scale.Length(2))) << dpi;
    EXPECT_FALSE(IsKey(scaled, scale.Length(10), scale.Length(2))) << dpi;
    // Both corners of kNotched are key, and scaling must not pull art into them.
    EXPECT_TRUE(IsKey(scaled, 0, 0)) << dpi;
    EXPECT_TRUE(IsKey(scaled, size.width - 1, size.height - 1)) << dpi;
  }
}

TEST(ResampleKeyed, TheOutlineIsTheArtScaledAboutPixelCentres) {
  struct Case {
    std::vector<std::string> art;
    Size target;
    std::vector<std::string> mask;
  } cases[] = {
      {{"MMMM", "MggM", "MggM", "MMMM"},
       {8, 8},
       {"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"}},
      {{"MMM", "MgM", "MMM"}, {6, 6}, {"......", "......", "..##..", "..##..", "......", "......"}},
      {{"gM", "MM"}, {4, 4}, {"##..", "##..", "....", "...."}},
      {{"gg", "gM"}, {4, 4}, {"####", "####", "##..", "##.."}},
      // The middle pixel samples exactly half art: inside.
      {{"gM"}, {3, 1}, {"##."}},
      {{"Mg"}, {3, 1}, {".##"}},
  };
  // Scaling about centres maps the grey span of the 4 by 4 case, source columns 1 to 3, to output
  // columns 2 to 6 when doubled; in the "gM" case the middle output centre, 1.5 of 3, lands at
  // source 1.0, the border between the two pixels.
  for (const Case& c : cases) {
    const KeyedArt art = Draw(32, c.art);
    EXPECT_EQ(Mask(ResampleKeyed(art.rows, kMagenta, kMagenta16, c.target)), c.mask) << c.art[0];
  }
}

TEST(ResampleKeyed, ColoursInsideAreBlendsOfTheArtNeverTheKey) {
  // Grey and white art: every scaled pixel inside lies between the two.
  const KeyedArt twoTone = Draw(32, {"MMMMMM", "MggwwM", "MgwwgM", "MMMMMM"});
  // Stretching 6 by 4 to 9 by 6 makes most inside pixels blends of grey and white neighbours.
  const Bgra32Image scaled = ResampleKeyed(twoTone.rows, kMagenta, kMagenta16, {9, 6});
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (IsKey(scaled, x, y)) continue;
      for (int c = 0; c < 3; ++c) {
        EXPECT_GE(ColourAt(scaled, x, y)[static_cast<std::size_t>(c)], kGrey[static_cast<std::size_t>(c)]);
        EXPECT_LE(ColourAt(scaled, x, y)[static_cast<std::size_t>(c)], kWhite[static_cast<std::size_t>(c)]);
      }
    }
  }
  // Two colours one step off the key on either side average to the key itself: the pixel
  // between them must still belong to the outline.
  const KeyedArt nearKey = Draw(24, {"ab"});
  // Widening 2 to 3 puts the middle pixel's centre exactly between 'a' and 'b', while the end
  // pixels map onto or past the outer pixel centres and keep their colours unmixed.
  const Bgra32Image between = ResampleKeyed(nearKey.rows, kMagenta, kMagenta16, {3, 1});
  ASSERT_EQ(between.width, 3);
  // Whether a pixel is inside follows from the art's pixels, not from its blended colour.
  for (int x = 0; x < 3; ++x) EXPECT_FALSE(IsKey(between, x, 0)) << x;
  EXPECT_EQ(ColourAt(between, 0, 0), ColourOf('a'));
  EXPECT_EQ(ColourAt(between, 2, 0), ColourOf('b'));
}

// Premultiplied pixels: a colour never above its alpha.
std::vector<std::uint8_t> Premultiplied(int width, int height, unsigned seed) {
  // Four bytes per pixel and no padding, the layout ResamplePremultiplied takes.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    // Each pixel advances the seed, so one seed always gives the same buffer; the unsigned
    // arithmetic wraps instead of overflowing.
    seed = seed * 1103515245 + 12345;
    // Alpha takes bits 16 to 23 of the seed.
    const std::uint8_t alpha = static_cast<std::uint8_t>(seed >> 16);
    // Each colour channel is a slice of the seed taken modulo alpha + 1, so it never exceeds
    // alpha, and a zero alpha gives zero colour.
    for (std::size_t c = 0; c < 3; ++c)
      pixels[i + c] = static_cast<std::uint8_t>(alpha ? (seed >> (c * 5)) % (alpha + 1u) : 0);
    pixels[i + 3] = alpha;
  }
  return pixels;
}

TEST(ResamplePremultiplied, TheSameSizeGivesTheSamePixels) {
  const std::vector<std::uint8_t> pixels = Premultiplied(7, 5, 1);
  // With equal source and target sizes, the output must equal the input byte for byte.
  const Bgra32Image same = ResamplePremultiplied(pixels, {7, 5}, {7, 5});
  EXPECT_EQ(same.pixels, pixels);
}

TEST(ResamplePremultiplied, StaysPremultipliedAndItsAlphaRampsSmoothly) {
  const std::vector<std::uint8_t> pixels = Premultiplied(13, 9, 7);
  // Two enlargements and one reduction.
  for (Size target : {Size{20, 14}, Size{26, 18}, Size{8, 5}}) {
    const Bgra32Image scaled = ResamplePremultiplied(pixels, {13, 9}, target);
    ASSERT_EQ(scaled.pixels.size(), static_cast<std::size_t>(target.width * target.height) * 4);
    // Premultiplied form requires each of blue, green and red to be at or below alpha.
    for (std::size_t i = 0; i < scaled.pixels.size(); i += 4) {
      for (std::size_t c = 0; c < 3; ++c)
        ASSERT_LE(scaled.pixels[i + c], scaled.pixels[i + 3]) << target.width << " at " << i / 4;
    }
  }
  // A half-transparent bar, two pixels wide: doubled, its edges ramp a quarter and three
  // quarters of the way, centred where the bar's pixel centres were.
  std::vector<std::uint8_t> bar(4 * 4, 0);
  for (int x : {1, 2}) {
    // Blue 16, green 32, red 64, alpha 128: already premultiplied, with each colour at most alpha.
    const std::uint8_t px[4] = {16, 32, 64, 128};
    std::copy(px, px + 4, bar.begin() + x * 4);
  }
  // The height also goes from 1 to 2, and both output rows sample the single source row, so row 1
  // stands for both.
  const Bgra32Image doubled = ResamplePremultiplied(bar, {4, 1}, {8, 2});
  std::vector<int> alpha, red;
  for (int x = 0; x < 8; ++x) {
    alpha.push_back(At(doubled, x, 1)[3]);
    red.push_back(At(doubled, x, 1)[2]);
  }
  // Output x maps to source (x + 0.5) / 2 - 0.5. For x = 1 that is 0.25, a quarter of pixel 1's
  // alpha of 128, so 32; x = 2 gives 0.75 and so 96; x = 0 falls left of pixel 0's centre and
  // takes pixel 0's 0.
  EXPECT_EQ(alpha, (std::vector<int>{0, 32, 96, 128, 128, 96, 32, 0}));
  // Red follows the same weights from 64, giving 16, 48 and 64.
  EXPECT_EQ(red, (std::vector<int>{0, 16, 48, 64, 64, 48, 16, 0}));
}

TEST(Resample, RefusesWhatItCannotHold) {
  // 48 bytes: exactly 4 by 3 pixels at four bytes each.
  const std::vector<std::uint8_t> pixels(4 * 3 * 4, 0x10);
  const std::span<const std::uint8_t> all(pixels);
  struct Case {
    const char* name;
    std::span<const std::uint8_t> pixels;
    Size source, target;
  } premultiplied[] = {
      {"short buffer", all.first(all.size() - 1), {4, 3}, {8, 6}},
      {"no source width", all, {0, 3}, {8, 6}},
      {"negative source height", all, {4, -3}, {8, 6}},
      {"no target height", all, {4, 3}, {8, 0}},
      {"negative target width", all, {4, 3}, {-8, 6}},
  };
  EXPECT_FALSE(ResamplePremultiplied(all, {4, 3}, {8, 6}).pixels.empty());  // the same, well described
  for (const Case& c : premultiplied) {
    const Bgra32Image image = ResamplePremultiplied(c.pixels, c.source, c.target);
    // A refusal returns no pixels and zero width and height, never a partial image.
    EXPECT_TRUE(image.pixels.empty() && image.width == 0 && image.height == 0) << c.name;
  }

  const std::uint8_t* data = pixels.data();
  struct KeyedCase {
    const char* name;
    PixelRows rows;
    Size target;
  } keyed[] = {
      {"8-bit", {data, 48, 4, 3, 16, 8}, {8, 6}},
      {"null data", {nullptr, 48, 4, 3, 16, 32}, {8, 6}},
      {"stride below a row", {data, 48, 4, 3, 15, 32}, {8, 6}},
      {"rows past the end", {data, 48, 4, 4, 16, 32}, {8, 6}},
      {"no width", {data, 48, 0, 3, 16, 32}, {8, 6}},
      {"no target", {data, 48, 4, 3, 16, 32}, {0, 0}},
      {"negative target", {data, 48, 4, 3, 16, 32}, {8, -6}},
  };
  // A 32-bit view of 4 by 3 pixels, whose stride of 16 is exactly one row; each keyed case above
  // changes one of its fields or the target, as 4 rows of 16 bytes need 64 of the 48 bytes.
  const PixelRows wellFormed{data, 48, 4, 3, 16, 32};
  EXPECT_FALSE(ResampleKeyed(wellFormed, kMagenta, kMagenta16, {8, 6}).pixels.empty());
  for (const KeyedCase& c : keyed) {
    EXPECT_TRUE(ResampleKeyed(c.rows, kMagenta, kMagenta16, c.target).pixels.empty()) << c.name;
    // 1024 bytes is far more than the 192 an 8 by 6 result needs, so any refusal comes from the
    // input alone.
    std::vector<std::uint8_t> out(1024, 0xAB);
    EXPECT_FALSE(ResampleKeyedInto(c.rows, kMagenta, kMagenta16, c.target, out)) << c.name;
  }
  // Into memory of its own: one byte short is refused untouched; enough gives ResampleKeyed's pixels.
  std::vector<std::uint8_t> out(8 * 6 * 4 - 1, 0xAB);
  // 8 * 6 * 4 - 1 = 191 bytes, one short of the 192 needed.
  EXPECT_FALSE(ResampleKeyedInto(wellFormed, kMagenta, kMagenta16, {8, 6}, out));
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0xAB; }));
  // Now exactly 192 bytes, so the whole buffer can be compared with the returned image.
  out.push_back(0xAB);
  ASSERT_TRUE(ResampleKeyedInto(wellFormed, kMagenta, kMagenta16, {8, 6}, out));
  EXPECT_EQ(out, ResampleKeyed(wellFormed, kMagenta, kMagenta16, {8, 6}).pixels);
}

}  // namespace
}  // namespace kd::skin

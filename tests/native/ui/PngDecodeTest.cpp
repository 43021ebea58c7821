#include "ui/PngDecode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "PngBytes.h"

namespace kd {
namespace {

using kdtest::Bytes;
using kdtest::MakePng;
using kdtest::PngParts;

// Scanlines with filter type 0 (none) before each row.
Bytes Rows(std::initializer_list<Bytes> rows) {
  Bytes out;
  for (const Bytes& row : rows) {
    out.push_back(0);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// A 2 x 2 straight RGBA image: red opaque, green half, blue transparent / a half-alpha mix.
PngParts Rgba2x2() {
  return {2, 2, 8, 6, 0, Rows({{255, 0, 0, 255, 0, 255, 0, 128}, {0, 0, 255, 0, 200, 100, 50, 128}}), {}, {}};
}

struct FormCase {
  const char* name;
  PngParts parts;
  bool hasAlpha;
  Bytes bgra;  // expected, premultiplied when hasAlpha
};

// Every form lands in premultiplied BGRA, top row first, alpha only where the file has some.
TEST(DecodePng, EveryFormDecodesToPremultipliedBgraTopRowFirst) {
  const FormCase cases[] = {
      {"rgba8", Rgba2x2(), true, {0, 0, 255, 255, 0, 128, 0, 128, 0, 0, 0, 0, 25, 50, 100, 128}},
      {"rgb8",
       {2, 1, 8, 2, 0, Rows({{10, 20, 30, 200, 100, 50}}), {}, {}},
       false,
       {30, 20, 10, 255, 50, 100, 200, 255}},
      {"rgb8 with a transparent colour",
       {2, 1, 8, 2, 0, Rows({{10, 20, 30, 200, 100, 50}}), {}, {0, 10, 0, 20, 0, 30}},
       true,
       {0, 0, 0, 0, 50, 100, 200, 255}},
      {"grey8", {2, 1, 8, 0, 0, Rows({{0, 200}}), {}, {}}, false, {0, 0, 0, 255, 200, 200, 200, 255}},
      {"grey8 with alpha", {1, 1, 8, 4, 0, Rows({{100, 51}}), {}, {}}, true, {20, 20, 20, 51}},
      {"grey1",
       {4, 1, 1, 0, 0, Rows({{0b1011'0000}}), {}, {}},
       false,
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
      {"palette", {2, 1, 8, 3, 0, Rows({{1, 0}}), {255, 0, 0, 0, 0, 255}, {}}, false, {255, 0, 0, 255, 0, 0, 255, 255}},
      {"palette with transparency",
       {2, 1, 8, 3, 0, Rows({{1, 0}}), {255, 0, 0, 0, 0, 255}, {0}},
       true,
       {255, 0, 0, 255, 0, 0, 0, 0}},
      {"palette 2-bit",
       {3, 1, 2, 3, 0, Rows({{0b0001'1000}}), {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
       false,
       {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255}},
      // 16-bit channels keep their high byte.
      {"rgba16",
       {1, 1, 16, 6, 0, Rows({{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00, 0xFF, 0xFF}}), {}, {}},
       true,
       {0xFF, 0xAB, 0x12, 0xFF}},
      // Adam7 with 2 x 2: pass 1 has (0,0), pass 6 has (1,0), pass 7 the second row.
      {"interlaced rgba8",
       {2, 2, 8, 6, 1, Rows({{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0, 200, 100, 50, 128}}), {}, {}},
       true,
       {0, 0, 255, 255, 0, 128, 0, 128, 0, 0, 0, 0, 25, 50, 100, 128}},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = DecodePng(MakePng(c.parts));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, static_cast<int>(c.parts.width));
    EXPECT_EQ(image->height, static_cast<int>(c.parts.height));
    EXPECT_EQ(image->hasAlpha, c.hasAlpha);
    EXPECT_EQ(image->bgra, c.bgra);
  }
}

// Overwrites one byte of a chunk's data (keeping its CRC) or its CRC.
Bytes Corrupt(Bytes png, const std::string& chunk, bool crc) {
  const std::size_t at = kdtest::FindChunk(png, chunk);
  const std::size_t length =
      (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) | (std::size_t{png[at + 2]} << 8) | png[at + 3];
  png[crc ? at + 8 + length : at + 8] ^= 0x01;
  return png;
}

Bytes Cut(Bytes png, std::size_t size) {
  png.resize(size);
  return png;
}

// The file with its IDAT chunk replaced by one carrying `data` (a valid chunk, CRC and all).
Bytes WithIdatData(const Bytes& png, const Bytes& data) {
  const std::size_t at = kdtest::FindChunk(png, "IDAT");
  const std::size_t end = kdtest::FindChunk(png, "IEND");
  Bytes out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
  const Bytes idat = kdtest::Chunk("IDAT", data);
  out.insert(out.end(), idat.begin(), idat.end());
  out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(end), png.end());
  return out;
}

TEST(DecodePng, RejectsAnythingButAWholeValidPng) {
  const Bytes good = MakePng(Rgba2x2());
  ASSERT_TRUE(DecodePng(good).has_value());
  const std::size_t idat = kdtest::FindChunk(good, "IDAT");
  const std::size_t iend = kdtest::FindChunk(good, "IEND");
  PngParts shortRows = Rgba2x2();
  shortRows.scanlines.resize(shortRows.scanlines.size() / 2);  // one row of two
  PngParts badFilter = Rgba2x2();
  badFilter.scanlines[0] = 5;
  PngParts zeroWidth = Rgba2x2();
  zeroWidth.width = 0;
  PngParts noPalette{1, 1, 8, 3, 0, Rows({{0}}), {}, {}};

  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"signature only", Cut(good, 8)},
      {"truncated in IHDR", Cut(good, 20)},
      {"truncated in IDAT", Cut(good, idat + 12)},
      {"no IEND", Cut(good, iend)},
      {"bad IHDR CRC", Corrupt(good, "IHDR", true)},
      {"bad IDAT CRC", Corrupt(good, "IDAT", true)},
      {"bad IEND CRC", Corrupt(good, "IEND", true)},
      {"IDAT data changed under its CRC", Corrupt(good, "IDAT", false)},
      {"IDAT not zlib", WithIdatData(good, {1, 2, 3, 4, 5, 6, 7, 8})},
      {"too few rows", MakePng(shortRows)},
      {"unknown filter type", MakePng(badFilter)},
      {"zero width", MakePng(zeroWidth)},
      {"palette image without palette", MakePng(noPalette)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodePng(c.bytes).has_value()) << c.name;
  }
}

// The side limit holds for each side on its own; at the limit the image still decodes.
TEST(DecodePng, SidesAboveTheLimitAreRejectedBeforeDecoding) {
  const struct {
    std::uint32_t width, height;
    bool decodes;
  } cases[] = {{kMaxPngSide, 1, true},
               {1, kMaxPngSide, true},
               {kMaxPngSide + 1, 1, false},
               {1, kMaxPngSide + 1, false},
               {0x7FFFFFFF, 0x7FFFFFFF, false}};
  for (const auto& c : cases) {
    // Grey 8-bit rows of zeros: a valid file for the claimed size, small once compressed.
    PngParts parts{c.width, c.height, 8, 0, 0, {}, {}, {}};
    if (c.width <= kMaxPngSide + 1 && c.height <= kMaxPngSide + 1) {
      parts.scanlines.assign(static_cast<std::size_t>(c.height) * (c.width + 1), 0);
    }
    const auto image = DecodePng(MakePng(parts));
    EXPECT_EQ(image.has_value(), c.decodes) << c.width << " x " << c.height;
    if (image) EXPECT_EQ(image->bgra.size(), std::size_t{c.width} * c.height * 4);
  }
}

// The launcher's own art: every file decodes at its size, and the label's fully transparent
// pixels (white in the file) come out as nothing at all.
TEST(DecodePng, TheSkinsArtDecodes) {
  const struct {
    const char* file;
    int width, height;
  } art[] = {{"language_selection.png", 130, 28}, {"combo_normal.png", 117, 24},  {"combo_hover.png", 117, 24},
             {"combo_dropped.png", 117, 24},      {"list_selected.png", 117, 20}, {"list_item.png", 117, 20}};
  for (const auto& a : art) {
    std::ifstream in(std::string(KD_ART_DIR) + "/" + a.file, std::ios::binary);
    ASSERT_TRUE(in) << a.file;
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto image = DecodePng(bytes);
    ASSERT_TRUE(image.has_value()) << a.file;
    EXPECT_EQ(image->width, a.width) << a.file;
    EXPECT_EQ(image->height, a.height) << a.file;
    EXPECT_TRUE(image->hasAlpha) << a.file;
    if (std::string(a.file) == "language_selection.png") {
      EXPECT_EQ(Bytes(image->bgra.begin(), image->bgra.begin() + 4), (Bytes{0, 0, 0, 0}));
    }
  }
}

}  // namespace
}  // namespace kd

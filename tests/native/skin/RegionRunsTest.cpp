#include "ui/skin/RegionRuns.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kd {
namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint16_t kMagenta16 = 0xF81F;

// A bitmap drawn as text: 'M' is magenta in the depth's own format, 'k' the 16-bit key value
// written into 24/32-bit pixels (so it must not count there), 'c' a 24-bit pixel whose bytes
// spell magenta in 16-bit terms, '.' any other colour.
struct Fixture {
  int bpp;
  std::vector<std::string> rows;
  int padding = 0;  // extra bytes at the end of every row
};

struct Buffer {
  std::vector<std::uint8_t> bytes;
  PixelRows rows;
};

Buffer Build(const Fixture& f) {
  Buffer b;
  const int width = f.rows.empty() ? 0 : static_cast<int>(f.rows[0].size());
  const int bytesPerPixel = f.bpp / 8;
  const std::size_t stride = static_cast<std::size_t>(width * bytesPerPixel + f.padding);
  b.bytes.assign(stride * f.rows.size(), 0xFF);  // padding bytes look like magenta
  for (std::size_t y = 0; y < f.rows.size(); ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = b.bytes.data() + y * stride + static_cast<std::size_t>(x * bytesPerPixel);
      const char c = f.rows[y][static_cast<std::size_t>(x)];
      if (bytesPerPixel == 2) {
        const std::uint16_t v = c == 'M' ? kMagenta16 : 0x1234;
        p[0] = static_cast<std::uint8_t>(v & 0xFF);
        p[1] = static_cast<std::uint8_t>(v >> 8);
      } else if (bytesPerPixel >= 3) {
        std::uint8_t px[4] = {0x1f, 0x17, 0x14, 0x00};
        if (c == 'M') { px[0] = 0xFF; px[1] = 0x00; px[2] = 0xFF; px[3] = 0x55; }
        if (c == 'k') { px[0] = 0x1F; px[1] = 0xF8; px[2] = 0x00; }
        for (int i = 0; i < bytesPerPixel; ++i) p[i] = px[i];
      } else {
        p[0] = c == 'M' ? 0xFF : 0x01;
      }
    }
  }
  b.rows = {b.bytes.data(), b.bytes.size(), width, static_cast<int>(f.rows.size()), stride, f.bpp};
  return b;
}

using PixelSet = std::set<std::pair<int, int>>;

// The definition, pixel by pixel, read straight from the bytes.
PixelSet PerPixel(const Buffer& b, std::uint32_t key, std::uint16_t key16) {
  PixelSet out;
  const int bpp = b.rows.bitsPerPixel / 8;
  if (bpp < 2 || bpp > 4) return out;
  for (int y = 0; y < b.rows.height; ++y) {
    for (int x = 0; x < b.rows.width; ++x) {
      const std::uint8_t* p = &b.bytes[static_cast<std::size_t>(y) * b.rows.stride + static_cast<std::size_t>(x * bpp)];
      const bool isKey = bpp == 2 ? (p[0] + p[1] * 256u) == key16 : (p[0] * 65536u + p[1] * 256u + p[2]) == key;
      if (!isKey) out.insert({x, y});
    }
  }
  return out;
}

PixelSet FromRuns(const std::vector<PixelRun>& runs) {
  PixelSet out;
  for (const PixelRun& r : runs) {
    for (int x = r.left; x < r.right; ++x) out.insert({x, r.y});
  }
  return out;
}

const std::vector<Fixture>& Table() {
  static const std::vector<Fixture> table = {
      {24, {"MMM", "MMM"}},                                        // all key: nothing
      {32, {"...", "..."}},                                        // no key: full rectangle
      {24, {"M.M", ".M.", "M.."}, 3},                              // odd width, row padding
      {32, {"M..MM..M", "........", "MMMMMMMM", ".M.M.M.M"}},
      {16, {"M....", "MM.MM", "....M"}, 2},                        // odd width, padded to 4 bytes
      {16, {"M.", ".M", "MM"}},
      {24, {"k.k", "..."}},                                        // the 16-bit key means nothing at 24 bits
      {32, {"kkM", "M.k"}},
      {24, {"....................................................................."}, 1},
      {32, {"....", "....", ".MM.", ".MM.", "....", "MMMM", "....", "...."}},
  };
  return table;
}

TEST(ExtractRuns, EqualsThePerPixelDefinition) {
  for (const Fixture& f : Table()) {
    const Buffer b = Build(f);
    const auto runs = ExtractRuns(b.rows, kMagenta, kMagenta16);
    EXPECT_EQ(FromRuns(runs), PerPixel(b, kMagenta, kMagenta16)) << f.bpp << "-bit " << f.rows[0];
  }
}

TEST(ExtractRuns, AllKeyGivesNothingAndNoKeyGivesOneRunPerRow) {
  EXPECT_TRUE(ExtractRuns(Build({24, {"MMMM", "MMMM"}, 2}).rows, kMagenta, kMagenta16).empty());
  EXPECT_TRUE(ExtractRuns(Build({16, {"MMM"}, 2}).rows, kMagenta, kMagenta16).empty());
  EXPECT_EQ(ExtractRuns(Build({32, {"....", "...."}}).rows, kMagenta, kMagenta16),
            (std::vector<PixelRun>{{0, 0, 4}, {1, 0, 4}}));
}

TEST(ExtractRuns, SixteenBitComparesWithKey16Only) {
  // 16-bit pixels that hold the low bytes of keyColour are not keys; only key16 is.
  std::vector<std::uint8_t> bytes{0xFF, 0x00, 0x1F, 0xF8};
  const PixelRows rows{bytes.data(), bytes.size(), 2, 1, 4, 16};
  EXPECT_EQ(ExtractRuns(rows, 0x00FF, 0xF81F), (std::vector<PixelRun>{{0, 0, 1}}));
  EXPECT_EQ(ExtractRuns(rows, kMagenta, 0x00FF), (std::vector<PixelRun>{{0, 1, 2}}));
}

TEST(ExtractRuns, MalformedOrUnsupportedBuffersGiveNothing) {
  std::vector<std::uint8_t> bytes(64, 0x01);
  struct Case {
    const char* name;
    PixelRows rows;
  } cases[] = {
      {"8-bit", {bytes.data(), bytes.size(), 4, 4, 4, 8}},
      {"1-bit", {bytes.data(), bytes.size(), 8, 1, 2, 1}},
      {"no pixels", {bytes.data(), bytes.size(), 0, 4, 12, 24}},
      {"negative height", {bytes.data(), bytes.size(), 4, -4, 12, 24}},
      {"null data", {nullptr, 64, 4, 4, 12, 24}},
      {"stride below a row", {bytes.data(), bytes.size(), 4, 4, 11, 24}},
      {"rows past the end", {bytes.data(), bytes.size(), 4, 6, 12, 24}},
      {"huge stride", {bytes.data(), bytes.size(), 4, 2, SIZE_MAX / 2 + 1, 24}},
  };
  for (const Case& c : cases) EXPECT_TRUE(ExtractRuns(c.rows, kMagenta, kMagenta16).empty()) << c.name;
  // The same buffer, well described, does give runs.
  EXPECT_FALSE(ExtractRuns({bytes.data(), bytes.size(), 4, 4, 12, 24}, kMagenta, kMagenta16).empty());
}

TEST(RowBytes, SizesThatWouldWrapTheTargetsSizeTypeAreRefused) {
  struct Case {
    std::uint32_t width, bitsPerPixel, alignment;
    std::optional<std::uint32_t> bytes;  // as a 32-bit size_t holds it
  } cases[] = {
      {727, 32, 1, 2908u},
      {727, 24, 1, 2181u},
      {727, 24, 2, 2182u},  // device-format rows are padded to whole 16-bit words
      {3, 16, 2, 6u},
      {0x3FFFFFFF, 32, 1, 0xFFFFFFFCu},
      {0x20000000, 32, 2, 0x80000000u},  // the bits alone would pass 32 bits
      {0x40000000, 32, 1, std::nullopt},
      {0x40000001, 32, 1, std::nullopt},
      {0x7FFFFFFF, 24, 2, std::nullopt},
      {0xFFFFFFFF, 32, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.bitsPerPixel << " bits");
    EXPECT_EQ(RowBytes<std::uint32_t>(c.width, c.bitsPerPixel, c.alignment), c.bytes);
  }
  EXPECT_EQ(RowBytes<std::uint64_t>(0x40000000, 32), std::uint64_t{1} << 32);
}

TEST(AppendRowRuns, NeverReadsPastTheRowItIsGiven) {
  const std::vector<std::uint8_t> row(12, 0x01);  // four 24-bit pixels, three 32-bit ones
  struct Case {
    const char* name;
    std::size_t rowBytes;
    int width, bpp;
    std::size_t expectedRuns;
  } cases[] = {
      {"whole 24-bit row", 12, 4, 24, 1},
      {"one byte short", 11, 4, 24, 0},
      {"32-bit, too wide", 12, 4, 32, 0},
      {"32-bit, fits", 12, 3, 32, 1},
      {"8-bit", 12, 12, 8, 0},
      {"no width", 12, 0, 24, 0},
  };
  for (const Case& c : cases) {
    std::vector<PixelRun> runs;
    AppendRowRuns(row.data(), c.rowBytes, c.width, c.bpp, 7, kMagenta, kMagenta16, runs);
    EXPECT_EQ(runs.size(), c.expectedRuns) << c.name;
    if (!runs.empty()) EXPECT_EQ(runs[0], (PixelRun{7, 0, c.width})) << c.name;
  }
}

PixelSet FromBlocks(const std::vector<PixelBlock>& blocks) {
  PixelSet out;
  for (const PixelBlock& b : blocks) {
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) EXPECT_TRUE(out.insert({x, y}).second) << "overlap at " << x << "," << y;
  }
  return out;
}

TEST(MergeRepeatedRows, CoversExactlyThePixelsOfTheRuns) {
  for (const Fixture& f : Table()) {
    const auto runs = ExtractRuns(Build(f).rows, kMagenta, kMagenta16);
    EXPECT_EQ(FromBlocks(MergeRepeatedRows(runs)), FromRuns(runs)) << f.bpp << "-bit " << f.rows[0];
  }
}

TEST(MergeRepeatedRows, MergesOnlyAdjacentRowsWithTheSameRuns) {
  const auto runs = ExtractRuns(Build({32, {"....", "....", ".MM.", ".MM.", "....", "MMMM", "...."}}).rows, kMagenta,
                                kMagenta16);
  EXPECT_EQ(MergeRepeatedRows(runs), (std::vector<PixelBlock>{
                                         {0, 2, 0, 4}, {2, 4, 0, 1}, {2, 4, 3, 4}, {4, 5, 0, 4}, {6, 7, 0, 4}}));
  EXPECT_TRUE(MergeRepeatedRows({}).empty());
}

}  // namespace
}  // namespace kd

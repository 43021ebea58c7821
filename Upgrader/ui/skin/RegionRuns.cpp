/*
 * Turns a device-format pixel buffer into the set of its non-key pixels, first as per-row runs,
 * then as blocks of repeated rows. ExtractRuns validates the whole buffer once with IsWellFormed,
 * then passes each row to AppendRowRuns. AppendRowRuns reorders the key into the byte order read
 * from memory and dispatches to RowRuns for the depth. MergeRepeatedRows relies on runs grouped by
 * ascending y and left to right, as ExtractRuns emits them.
 */
#include "ui/skin/RegionRuns.h"

#include <cstring>

namespace kd {

bool IsSupportedDepth(int bitsPerPixel) {
  return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

bool IsWellFormed(const PixelRows& rows) {
  // Non-positive sizes and unsupported depths fail here, before the unsigned casts below.
  if (!rows.data || rows.width <= 0 || rows.height <= 0 || !IsSupportedDepth(rows.bitsPerPixel)) return false;
  const std::optional<std::size_t> rowBytes =
      RowBytes<std::size_t>(static_cast<std::uint32_t>(rows.width), static_cast<std::uint32_t>(rows.bitsPerPixel));
  if (!rowBytes || rows.stride < *rowBytes) return false;
  // stride * height <= size, without overflow.
  return rows.stride <= rows.size / static_cast<std::size_t>(rows.height);
}

bool IsKeyPixel(const PixelRows& rows, int x, int y, std::uint32_t keyColour, std::uint16_t key16) {
  const std::size_t bytesPerPixel = static_cast<std::size_t>(rows.bitsPerPixel / 8);
  const std::uint8_t* p = rows.data + static_cast<std::size_t>(y) * rows.stride + static_cast<std::size_t>(x) * bytesPerPixel;
  if (bytesPerPixel == 2) return static_cast<std::uint16_t>(p[0] | (p[1] << 8)) == key16;
  // Assembles b0 << 16 | b1 << 8 | b2, the same form as keyColour, so no reordering is needed,
  // unlike in AppendRowRuns.
  const std::uint32_t colour = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
  return colour == keyColour;
}

namespace {

// Scans one row of N-byte pixels. `key` is the pixel's bytes read little-endian (the first
// N bytes; a fourth byte of a 32-bit pixel is masked off).
template <int N>
void RowRuns(const std::uint8_t* row, int width, int y, std::uint32_t key, std::vector<PixelRun>& runs) {
  auto isKey = [row, key](int x) {
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * N;
    if constexpr (N == 4) {
      std::uint32_t v;
      std::memcpy(&v, p, 4);  // the rows are little-endian, as is every target of ours
      // The mask drops the fourth byte, so 32-bit pixels match on colour alone.
      return (v & 0xFFFFFF) == key;
    } else {
      std::uint32_t v = p[0] | (static_cast<std::uint32_t>(p[1]) << 8);
      if constexpr (N == 3) v |= static_cast<std::uint32_t>(p[2]) << 16;
      return v == key;
    }
  };
  int x = 0;
  while (x < width) {
    while (x < width && isKey(x)) ++x;
    // Key pixels have been skipped; the next loop takes the longest stretch of non-key ones. For K
    // A A K A this gives [1,3) and [4,5); trailing key pixels leave x == left, and nothing is
    // pushed.
    const int left = x;
    while (x < width && !isKey(x)) ++x;
    if (x > left) runs.push_back({y, left, x});
  }
}

}  // namespace

void AppendRowRuns(const std::uint8_t* row, std::size_t rowBytes, int width, int bitsPerPixel, int y,
                   std::uint32_t keyColour, std::uint16_t key16, std::vector<PixelRun>& runs) {
  if (!row || width <= 0 || !IsSupportedDepth(bitsPerPixel)) return;
  // Division avoids overflowing width * bytes per pixel: at 24 bits, rowBytes 8 and width 3 give 8
  // / 3 = 2 < 3, so the row is skipped.
  if (rowBytes / static_cast<std::size_t>(bitsPerPixel / 8) < static_cast<std::size_t>(width)) return;
  // keyColour is b0 * 65536 + b1 * 256 + b2; as bytes read little-endian that is b0 | b1 << 8 | b2 << 16.
  // A keyColour above 24 bits matches no pixel.
  const std::uint32_t key24 = keyColour > 0xFFFFFF
                                  ? 0xFFFFFFFF
                                  : ((keyColour >> 16) & 0xFF) | (keyColour & 0xFF00) | ((keyColour & 0xFF) << 16);
  // 16-bit rows compare with key16 only; the default case is 32-bit, because the depth was checked
  // above.
  switch (bitsPerPixel) {
    case 16:
      RowRuns<2>(row, width, y, key16, runs);
      break;
    case 24:
      RowRuns<3>(row, width, y, key24, runs);
      break;
    default:
      RowRuns<4>(row, width, y, key24, runs);
      break;
  }
}

std::vector<PixelRun> ExtractRuns(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16) {
  std::vector<PixelRun> runs;
  if (!IsWellFormed(rows)) return runs;
  for (int y = 0; y < rows.height; ++y) {
    // Each row gets stride bytes, which IsWellFormed has shown hold width pixels and stay within
    // size for every y.
    AppendRowRuns(rows.data + static_cast<std::size_t>(y) * rows.stride, rows.stride, rows.width, rows.bitsPerPixel, y,
                  keyColour, key16, runs);
  }
  return runs;
}

std::vector<PixelBlock> MergeRepeatedRows(const std::vector<PixelRun>& runs) {
  std::vector<PixelBlock> blocks;
  std::size_t previousRow = 0, previousCount = 0;  // the last row's blocks: [previousRow, +previousCount)
  int previousY = -2;
  std::size_t i = 0;
  while (i < runs.size()) {
    const int y = runs[i].y;
    std::size_t n = 0;
    while (i + n < runs.size() && runs[i + n].y == y) ++n;
    // A row merges only if it directly follows the last row and has the same runs. Rows without
    // runs never appear, so rows 0 and 1 with [2,5) give {0,2,2,5}, while row 3 with [2,5) after
    // an empty row 2 starts a new block.
    bool same = y == previousY + 1 && n == previousCount;
    for (std::size_t k = 0; same && k < n; ++k) {
      const PixelBlock& b = blocks[previousRow + k];
      same = b.left == runs[i + k].left && b.right == runs[i + k].right;
    }
    if (same) {
      // previousRow keeps pointing at the same blocks, so a further identical row extends them
      // again.
      for (std::size_t k = 0; k < n; ++k) blocks[previousRow + k].bottom = y + 1;
    } else {
      // This row's new blocks become what the next row is compared against.
      previousRow = blocks.size();
      previousCount = n;
      for (std::size_t k = 0; k < n; ++k) blocks.push_back({y, y + 1, runs[i + k].left, runs[i + k].right});
    }
    previousY = y;
    i += n;
  }
  return blocks;
}

}  // namespace kd

#include "ui/skin/RegionRuns.h"

namespace kd {

bool IsSupportedDepth(int bitsPerPixel) {
  return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

bool IsWellFormed(const PixelRows& rows) {
  if (!rows.data || rows.width <= 0 || rows.height <= 0 || !IsSupportedDepth(rows.bitsPerPixel)) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * (rows.bitsPerPixel / 8);
  if (rows.stride < rowBytes) return false;
  // stride * height <= size, without overflow.
  return rows.stride <= rows.size / static_cast<std::size_t>(rows.height);
}

bool IsKeyPixel(const PixelRows& rows, int x, int y, std::uint32_t keyColour, std::uint16_t key16) {
  const std::size_t bytesPerPixel = static_cast<std::size_t>(rows.bitsPerPixel / 8);
  const std::uint8_t* p = rows.data + static_cast<std::size_t>(y) * rows.stride + static_cast<std::size_t>(x) * bytesPerPixel;
  if (bytesPerPixel == 2) return static_cast<std::uint16_t>(p[0] | (p[1] << 8)) == key16;
  const std::uint32_t colour = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
  return colour == keyColour;
}

std::vector<PixelRun> ExtractRuns(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16) {
  std::vector<PixelRun> runs;
  if (!IsWellFormed(rows)) return runs;
  for (int y = 0; y < rows.height; ++y) {
    int x = 0;
    while (x < rows.width) {
      while (x < rows.width && IsKeyPixel(rows, x, y, keyColour, key16)) ++x;
      const int left = x;
      while (x < rows.width && !IsKeyPixel(rows, x, y, keyColour, key16)) ++x;
      if (x > left) runs.push_back({y, left, x});
    }
  }
  return runs;
}

}  // namespace kd

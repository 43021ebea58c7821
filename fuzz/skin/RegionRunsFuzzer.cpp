// The first bytes choose the geometry (width, height, depth, stride, key colours); the rest
// are the pixels. Runs must stay inside the buffer and cover exactly the non-key pixels.
#include <cstdlib>

#include "ui/skin/RegionRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const int width = data[0] % 40;
  const int height = data[1] % 40;
  static constexpr int kDepths[] = {8, 16, 24, 32, 1, 15};
  const int bpp = kDepths[data[2] % 6];
  const std::size_t stride = static_cast<std::size_t>(width) * (bpp / 8) + (data[3] % 8) - 2;  // may be too short
  const std::uint32_t key = data[4] % 2 ? 0xFF00FF : data[5];
  const std::uint16_t key16 = static_cast<std::uint16_t>(data[6] | (data[7] << 8));
  const kd::PixelRows rows{data + 8, size - 8, width, height, stride, bpp};

  const auto runs = kd::ExtractRuns(rows, key, key16);
  if (!kd::IsWellFormed(rows)) {
    if (!runs.empty()) std::abort();
    return 0;
  }
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    int x = 0;
    for (; i < runs.size() && runs[i].y == y; ++i) {
      const kd::PixelRun& r = runs[i];
      if (r.left < x || r.left >= r.right || r.right > width) std::abort();
      for (; x < r.left; ++x) if (!kd::IsKeyPixel(rows, x, y, key, key16)) std::abort();
      for (; x < r.right; ++x) if (kd::IsKeyPixel(rows, x, y, key, key16)) std::abort();
    }
    for (; x < width; ++x) if (!kd::IsKeyPixel(rows, x, y, key, key16)) std::abort();
  }
  if (i != runs.size()) std::abort();
  // Merging repeated rows keeps the area.
  long long runArea = 0, blockArea = 0;
  for (const kd::PixelRun& r : runs) runArea += r.right - r.left;
  for (const kd::PixelBlock& b : kd::MergeRepeatedRows(runs)) blockArea += static_cast<long long>(b.bottom - b.top) * (b.right - b.left);
  if (runArea != blockArea) std::abort();
  return 0;
}

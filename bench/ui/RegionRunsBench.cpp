// Run extraction alone, on a 727 x 486 32-bit buffer shaped like the launcher's outline
// (rounded corners, a lowered top edge), without GDI.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ui/skin/RegionRuns.h"

namespace {

std::vector<std::uint8_t> Outline(int w, int h) {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0x20);
  auto key = [&](int x, int y) {
    std::uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = 0xFF; p[1] = 0x00; p[2] = 0xFF;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool topCut = y < 12 && x > 250 && x < 630;
      const int dx = x < 16 ? 16 - x : (x >= w - 16 ? x - (w - 17) : 0);
      const int dy = y >= h - 16 ? y - (h - 17) : 0;
      if (topCut || dx * dx + dy * dy > 256) key(x, y);
    }
  }
  return pixels;
}

void BM_ExtractRuns(benchmark::State& state) {
  const auto pixels = Outline(727, 486);
  const kd::PixelRows rows{pixels.data(), pixels.size(), 727, 486, 727 * 4, 32};
  for (auto _ : state) benchmark::DoNotOptimize(kd::ExtractRuns(rows, 0xFF00FF, 0xF81F));
}
BENCHMARK(BM_ExtractRuns)->Unit(benchmark::kMicrosecond);

}  // namespace

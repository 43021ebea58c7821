// Builds the window outline of IDB_BG both ways and reports the times: the run-based
// construction the launcher uses, and the per-pixel construction it replaces. Exits 1 when
// the two regions differ; the times are reported, not judged.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/WallClock.h"
#include "PerPixelRegion.h"
#include "framework/ScopedGdiObject.h"
#include "res/resource.h"
#include "ui/skin/win/RegionCreator.h"

namespace {

using kdbench::NowMs;

struct Times {
  double first = 0;   // the launcher builds its outline once: this is its cost
  double median = 0;
};

// Times in milliseconds of `rounds` calls of make(); the last region is kept.
template <typename Make>
Times Measure(int rounds, Make make, kd::ScopedRegion& last) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const double start = NowMs();
    kd::ScopedRegion region(make());
    times.push_back(NowMs() - start);
    last = std::move(region);
  }
  const double first = times.front();
  std::sort(times.begin(), times.end());
  return {first, times[times.size() / 2]};
}

}  // namespace

int main() {
  kd::ScopedBitmap bg(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BG)));
  if (!bg) {
    std::printf("IDB_BG missing\n");
    return 1;
  }
  constexpr COLORREF kKey = RGB(255, 0, 255);
  constexpr WORD kKey16 = 0xF81F;
  kd::ScopedRegion byRuns, perPixel;
  const Times runsMs = Measure(201, [&] { return kd::CRegionCreator().CreateRegion(bg.Get(), kKey, kKey16); }, byRuns);
  const Times pixelMs = Measure(3, [&] { return kdtest::PerPixelRegion(bg.Get(), kKey, kKey16); }, perPixel);
  std::vector<kd::PixelRun> runs;
  kd::BitmapRuns(bg.Get(), kKey, kKey16, runs);
  std::printf("%zu runs in %zu rectangles\n", runs.size(), kd::MergeRepeatedRows(runs).size());
  const bool equal = byRuns && perPixel && EqualRgn(byRuns.Get(), perPixel.Get());
  std::printf("IDB_BG 727 x 486: runs %.3f ms (median of 201, first call %.3f ms), per pixel %.1f ms (median of 3), "
              "%.0f times faster, %s\n",
              runsMs.median, runsMs.first, pixelMs.median, pixelMs.median / runsMs.median,
              equal ? "equal regions" : "REGIONS DIFFER");
  return equal ? 0 : 1;
}

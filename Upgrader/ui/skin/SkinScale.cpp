#include "ui/skin/SkinScale.h"

#include <cstdint>
#include <limits>

namespace kd::skin {

namespace {

// value * multiplier / divisor (divisor > 0), rounded half away from zero as MulDiv rounds, so
// lengths and font heights agree with what the system computes; held within +-INT_MAX.
int MulDivRounded(std::int64_t value, std::int64_t multiplier, std::int64_t divisor) {
  const std::int64_t product = value * multiplier;
  const std::int64_t magnitude = ((product < 0 ? -product : product) + divisor / 2) / divisor;
  const std::int64_t result = product < 0 ? -magnitude : magnitude;
  if (result > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (result < -std::numeric_limits<int>::max()) return -std::numeric_limits<int>::max();
  return static_cast<int>(result);
}

bool Fits(int dpi, Size base, Size workArea) {
  const SkinScale scale(dpi);
  return scale.Length(base.width) <= workArea.width && scale.Length(base.height) <= workArea.height;
}

}  // namespace

int SkinScale::Length(int v) const { return MulDivRounded(v, m_dpi, kBaseDpi); }

Size SkinScale::Of(Size size) const { return {Length(size.width), Length(size.height)}; }

Rect SkinScale::Of(Rect rect) const {
  return {Length(rect.left), Length(rect.top), Length(rect.right), Length(rect.bottom)};
}

int SkinScale::FontHeight(int points) const { return -MulDivRounded(points, m_dpi, 72); }

SkinScale ScaleForDisplay(int dpi, Size base, Size workArea) {
  const SkinScale display(dpi <= 0 ? SkinScale::kBaseDpi : dpi);
  if (workArea.width <= 0 || workArea.height <= 0 || Fits(display.Dpi(), base, workArea)) return display;
  // Lengths grow with the DPI, so the largest DPI that fits is found by halving [96, display):
  // `low` fits (or is 96, the floor), everything above `high` does not.
  int low = SkinScale::kBaseDpi, high = display.Dpi() - 1;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (Fits(middle, base, workArea)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return SkinScale(low);
}

}  // namespace kd::skin

/*
 * Makes a top-down 32-bit DIB section filled with one colour and selects it into its own memory DC
 * for drawing. Checks then read the pixel memory directly.
 */
#include "support/DrawingSurface.h"

#include <gtest/gtest.h>

namespace kdtest {

DrawingSurface::DrawingSurface(int w, int h, COLORREF fill, BYTE alpha) : w_(w), h_(h) {
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, so row y starts at bits_ + y * w_.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_.Get()) {
    ADD_FAILURE() << "no " << w << " x " << h << " drawing surface";
    return;
  }
  bits_ = static_cast<std::uint32_t*>(bits);
  // A COLORREF holds 0x00BBGGRR and the stored pixel is 0xAARRGGBB, so RGB(0x11, 0x22, 0x33) with
  // alpha 0xFF becomes 0xFF112233.
  const std::uint32_t pixel = static_cast<std::uint32_t>(alpha) << 24 | GetRValue(fill) << 16 |
                              GetGValue(fill) << 8 | GetBValue(fill);
  for (int i = 0; i < w * h; ++i) bits_[i] = pixel;
  dc_.Reset(CreateCompatibleDC(nullptr));
  // select_ is declared last, so it is destroyed first and takes the bitmap out of the DC before
  // dc_ and bitmap_ go.
  select_.emplace(dc_.Get(), bitmap_.Get());
}

std::uint32_t DrawingSurface::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= w_ || y >= h_) {
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << w_ << " x " << h_ << " surface";
    return 0;
  }
  // GDI may batch drawing; flushing first puts it into the memory read below.
  GdiFlush();
  return bits_[y * w_ + x];
}

std::vector<std::uint32_t> DrawingSurface::Block(int x, int y, int w, int h) const {
  std::vector<std::uint32_t> out;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(At(x + i, y + j));
  return out;
}

}  // namespace kdtest

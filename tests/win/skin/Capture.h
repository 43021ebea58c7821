#pragma once
// Reads back what a paint call drew: a 32-bit top-down surface, pre-filled with one colour.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/ScopedGdiObject.h"

namespace kdtest {

class Capture {
public:
  Capture(int w, int h, COLORREF fill) : w_(w), h_(h) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<std::uint32_t*>(bits);
    dc_.Reset(CreateCompatibleDC(nullptr));
    select_.emplace(dc_.Get(), bitmap_.Get());
    kd::ScopedBrush brush(CreateSolidBrush(fill));
    RECT all{0, 0, w, h};
    FillRect(dc_.Get(), &all, brush.Get());
  }
  HDC Dc() const { return dc_.Get(); }
  // 0x00RRGGBB of (x, y).
  std::uint32_t At(int x, int y) const {
    GdiFlush();
    return bits_[y * w_ + x] & 0xFFFFFF;
  }
  // The w x h block at (x, y), row by row.
  std::vector<std::uint32_t> Block(int x, int y, int w, int h) const {
    std::vector<std::uint32_t> out;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) out.push_back(At(x + i, y + j));
    return out;
  }

private:
  int w_, h_;
  kd::ScopedBitmap bitmap_;
  std::uint32_t* bits_ = nullptr;
  kd::ScopedCreateDC dc_;
  std::optional<kd::ScopedSelectObject> select_;
};

}  // namespace kdtest

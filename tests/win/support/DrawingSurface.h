#pragma once
// A 32-bit top-down surface for tests to draw on and read back what was drawn.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/ScopedGdiObject.h"

namespace kdtest {

class DrawingSurface {
public:
  // Every pixel starts as `fill` (a COLORREF: red in the low byte) with the given alpha.
  DrawingSurface(int w, int h, COLORREF fill, BYTE alpha = 0);
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  // The memory DC the surface is selected into.
  HDC Dc() const { return dc_.Get(); }
  // The pixel at (x, y) as stored, 0xAARRGGBB, once pending drawing has finished.
  std::uint32_t Pixel(int x, int y) const;
  // 0x00RRGGBB of (x, y).
  std::uint32_t At(int x, int y) const { return Pixel(x, y) & 0xFFFFFF; }
  // The 0x00RRGGBB values of the w x h block at (x, y), row by row.
  std::vector<std::uint32_t> Block(int x, int y, int w, int h) const;

private:
  int w_, h_;
  kd::ScopedBitmap bitmap_;
  std::uint32_t* bits_ = nullptr;  // owned by bitmap_
  kd::ScopedCreateDC dc_;
  std::optional<kd::ScopedSelectObject> select_;
};

}  // namespace kdtest

#pragma once
// One face of a bitmap button: the bitmap, its size, and a mask of its transparent colour.
#include <windows.h>

#include "framework/ScopedGdiObject.h"

namespace kd {

inline constexpr COLORREF kSkinTransparent = RGB(255, 0, 255);

struct FaceBitmap {
  ScopedBitmap bitmap;
  int width = 0;
  int height = 0;
  ScopedBitmap mask;
  COLORREF transparent = kSkinTransparent;

  bool Present() const { return bitmap.IsValid(); }
};

// A monochrome mask of `bitmap`: pixels of the transparent colour white, all others black.
// Null when it cannot be built.
HBITMAP CreateFaceMask(HBITMAP bitmap, int width, int height, COLORREF transparent);

}  // namespace kd

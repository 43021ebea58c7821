#pragma once
// One face of a bitmap button: the bitmap and its size. Faces are copied opaque (the parent's
// painting puts them on the background), so no mask of the transparent colour is kept.
#include <windows.h>

#include "framework/ScopedGdiObject.h"

namespace kd {

struct FaceBitmap {
  ScopedBitmap bitmap;
  int width = 0;
  int height = 0;

  bool Present() const { return bitmap.IsValid(); }
};

}  // namespace kd

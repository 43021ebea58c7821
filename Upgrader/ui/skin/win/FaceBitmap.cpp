#include "ui/skin/win/FaceBitmap.h"

namespace kd {

HBITMAP CreateFaceMask(HBITMAP bitmap, int width, int height, COLORREF transparent) {
  if (!bitmap || width <= 0 || height <= 0) return nullptr;
  ScopedBitmap mask(CreateBitmap(width, height, 1, 1, nullptr));
  ScopedCreateDC src(CreateCompatibleDC(nullptr));
  ScopedCreateDC dst(CreateCompatibleDC(nullptr));
  if (!mask || !src || !dst) return nullptr;
  {
    ScopedSelectObject selectSrc(src.Get(), bitmap);
    ScopedSelectObject selectDst(dst.Get(), mask.Get());
    // Copying colour to monochrome turns the source's background colour white, the rest black.
    SetBkColor(src.Get(), transparent);
    if (!BitBlt(dst.Get(), 0, 0, width, height, src.Get(), 0, 0, SRCCOPY)) return nullptr;
  }
  return mask.Take();
}

}  // namespace kd

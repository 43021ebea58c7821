/*
 * Loads a bitmap resource from the running program and uses GetDIBits to convert it into top-down
 * 32-bit pixels. It stores those pixels as COLORREFs row by row. Any failure leaves the Background
 * at 0 x 0.
 */
#include "SkinBackground.h"

#include "framework/Image.h"
#include "framework/ScopedGdiObject.h"
#include "res/resource.h"

namespace kdtest {

Background LoadSkinBitmap(int id) {
  Background bg;
  kd::ScopedBitmap bitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap.Get(), sizeof(bm), &bm)) return bg;
  BITMAPINFO info = kd::TopDown32BitInfo(bm.bmWidth, bm.bmHeight);
  std::vector<RGBQUAD> quads(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  kd::ScopedGetDC screen(nullptr);
  // GetDIBits needs a device context, so the screen's DC is borrowed here.
  if (!GetDIBits(screen.Get(), bitmap.Get(), 0, bm.bmHeight, quads.data(), &info, DIB_RGB_COLORS)) return bg;
  bg.width = bm.bmWidth;
  bg.height = bm.bmHeight;
  for (const RGBQUAD& q : quads) bg.pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  return bg;
}

Background LoadBackground() { return LoadSkinBitmap(IDB_BG); }

}  // namespace kdtest

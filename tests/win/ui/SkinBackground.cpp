#include "SkinBackground.h"

#include "framework/ScopedGdiObject.h"
#include "res/resource.h"

namespace kdtest {

Background LoadBackground() {
  Background bg;
  kd::ScopedBitmap bitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BG)));
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap.Get(), sizeof(bm), &bm)) return bg;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = -bm.bmHeight;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<RGBQUAD> quads(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  kd::ScopedGetDC screen(nullptr);
  if (!GetDIBits(screen.Get(), bitmap.Get(), 0, bm.bmHeight, quads.data(), &info, DIB_RGB_COLORS)) return bg;
  bg.width = bm.bmWidth;
  bg.height = bm.bmHeight;
  for (const RGBQUAD& q : quads) bg.pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  return bg;
}

}  // namespace kdtest

/*
 * Builds a window region from a bitmap by reading its device pixels and OR-ing a one-pixel
 * rectangle into the result for every pixel that is not the key colour. Bitmaps of 16, 24 or 32
 * bits per pixel are compared against the key in their own format. Anything else, an unreadable
 * bitmap, or a bitmap made only of key pixels, yields nullptr.
 */
#include "PerPixelRegion.h"

#include <vector>

namespace kdtest {

HRGN PerPixelRegion(HBITMAP bitmap, COLORREF keyColour, WORD key16) {
  BITMAP bm{};
  if (!bitmap || GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return nullptr;
  const int bytesPerPixel = bm.bmBitsPixel / 8;
  if (bytesPerPixel < 2 || bytesPerPixel > 4 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  const int stride = (bm.bmWidth * bm.bmBitsPixel + 15) / 16 * 2;  // GetBitmapBits' row layout
  // The stride rounds each row up to whole 16-bit words: 5 pixels at 24 bits give (120 + 15) / 16
  // * 2 = 16 bytes, and at 16 bits give 10.
  std::vector<BYTE> pixels(static_cast<size_t>(stride) * bm.bmHeight);
  if (GetBitmapBits(bitmap, static_cast<LONG>(pixels.size()), pixels.data()) != static_cast<LONG>(pixels.size())) {
    return nullptr;
  }
  HRGN region = nullptr;
  for (int y = 0; y < bm.bmHeight; ++y) {
    for (int x = 0; x < bm.bmWidth; ++x) {
      const BYTE* p = &pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bytesPerPixel];
      // A 2-byte pixel is compared only with key16, so keyColour has no effect on 16-bit bitmaps.
      // Wider pixels read their first three bytes as blue, green, red, which builds a COLORREF
      // with red in the low byte.
      const bool isKey = bytesPerPixel == 2 ? static_cast<WORD>(p[0] | (p[1] << 8)) == key16
                                            : static_cast<COLORREF>(p[0] * 65536 + p[1] * 256 + p[2]) == keyColour;
      if (isKey) continue;
      HRGN pixel = CreateRectRgn(x, y, x + 1, y + 1);
      // The first kept pixel becomes the region itself. Each later pixel is merged in and its
      // temporary region deleted, so only one region survives.
      if (!region) {
        region = pixel;
        continue;
      }
      CombineRgn(region, region, pixel, RGN_OR);
      DeleteObject(pixel);
    }
  }
  return region;
}

}  // namespace kdtest

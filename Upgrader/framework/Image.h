#pragma once
// The framework's image: decoded pixels kept as a top-down 32-bit DIB section that GDI can draw.
// With alpha, the pixels are premultiplied, as the system's alpha blend expects them (the
// resource loader hands them over that way). An image that failed to load is empty and draws
// nothing.
#include <windows.h>

#include <cstdint>
#include <span>

#include "framework/ScopedGdiObject.h"

namespace kd {

// The header of a 32-bit, top-down DIB of width x height pixels (blue, green, red, alpha).
BITMAPINFO TopDown32BitInfo(int width, int height);

class CImage {
public:
  CImage() = default;
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // Replaces the image with a copy of `pixels`: width * height pixels, rows top to bottom, each
  // blue, green, red, alpha (premultiplied when hasAlpha). False, and the image empty, when the
  // sizes do not match or the system refuses the bitmap.
  bool Create(int width, int height, bool hasAlpha, std::span<const std::uint8_t> pixels);
  void Destroy();

  bool IsNull() const { return !m_bitmap; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetBPP() const { return m_bitmap ? 32 : 0; }
  bool HasAlpha() const { return m_bHasAlpha; }
  HBITMAP GetHandle() const { return m_bitmap.Get(); }

  // Rows of GetWidth() * 4 bytes (blue, green, red, alpha), top to bottom; null when empty.
  std::uint8_t* GetBits() { return m_pBits; }
  const std::uint8_t* GetBits() const { return m_pBits; }
  int GetPitch() const { return m_nWidth * 4; }

  // Pixel (x, y) as stored (blue in the low byte, alpha in the high byte); 0 outside.
  std::uint32_t GetStoredPixel(int x, int y) const;

  // Composites the source rectangle onto the destination rectangle (stretched if the sizes
  // differ), source-over, with a constant alpha on top of the per-pixel alpha. False when
  // the image is empty or the system refuses.
  bool AlphaBlend(HDC dst, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  BYTE constantAlpha = 255, BYTE blendOp = AC_SRC_OVER) const;

private:
  ScopedBitmap m_bitmap;
  std::uint8_t* m_pBits = nullptr;  // owned by m_bitmap
  int m_nWidth = 0;
  int m_nHeight = 0;
  bool m_bHasAlpha = false;
};

}  // namespace kd

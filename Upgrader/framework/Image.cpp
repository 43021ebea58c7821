/*
 * Holds an image as a GDI DIB section. Create checks the sizes, copies the caller's pixels into a
 * new top-down 32-bit section, and only then fills the members, so a failure leaves the image
 * empty after Destroy. The pixel reader and the blend both work from that section and the size
 * recorded with it.
 */
#include "framework/Image.h"

#include <cstring>

namespace kd {

BITMAPINFO TopDown32BitInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

void CImage::Destroy() {
  m_bitmap.Reset();
  m_pBits = nullptr;
  m_nWidth = m_nHeight = 0;
  m_bHasAlpha = false;
}

bool CImage::Create(int width, int height, bool hasAlpha, std::span<const std::uint8_t> pixels) {
  Destroy();
  // Exactly width * height whole pixels, checked without a product that could overflow.
  const std::size_t count = pixels.size() / 4;
  // For a 2 x 3 image with 24 bytes, count is 6, 6 % 2 is 0 and 6 / 2 is 3, so it passes. With 28
  // bytes, count is 7 and the remainder test fails.
  if (width <= 0 || height <= 0 || pixels.size() % 4 != 0 || count % static_cast<std::size_t>(width) != 0 ||
      count / static_cast<std::size_t>(width) != static_cast<std::size_t>(height)) {
    return false;
  }
  const BITMAPINFO info = TopDown32BitInfo(width, height);
  void* dibBits = nullptr;
  ScopedBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &dibBits, nullptr, 0));
  if (!dib || !dibBits) return false;
  std::memcpy(dibBits, pixels.data(), pixels.size());

  m_bitmap = std::move(dib);
  m_pBits = static_cast<std::uint8_t*>(dibBits);
  m_nWidth = width;
  m_nHeight = height;
  m_bHasAlpha = hasAlpha;
  return true;
}

std::uint32_t CImage::GetStoredPixel(int x, int y) const {
  if (!m_pBits || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
  std::uint32_t v = 0;
  // Row y starts y * width pixels in, because 32-bit rows are exactly width * 4 bytes with no
  // padding. The size_t cast keeps the product out of int range.
  std::memcpy(&v, m_pBits + (static_cast<std::size_t>(y) * m_nWidth + x) * 4, 4);
  return v;
}

bool CImage::AlphaBlend(HDC dst, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                        BYTE constantAlpha, BYTE blendOp) const {
  if (!m_bitmap || !dst) return false;
  ScopedCreateDC src(CreateCompatibleDC(dst));
  if (!src) return false;
  ScopedSelectObject select(src.Get(), m_bitmap.Get());
  // Per-pixel alpha is used only when the image says it has it; otherwise only the constant alpha
  // weights the copy.
  BLENDFUNCTION blend{blendOp, 0, constantAlpha, static_cast<BYTE>(m_bHasAlpha ? AC_SRC_ALPHA : 0)};
  // gdi32's own entry, which msimg32's AlphaBlend only forwards to: one library less to load.
  return ::GdiAlphaBlend(dst, x, y, width, height, src.Get(), srcX, srcY, srcWidth, srcHeight, blend) != FALSE;
}

}  // namespace kd

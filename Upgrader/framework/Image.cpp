#include "framework/Image.h"

#include <gdiplus.h>

#include <cstring>

#include "framework/GdiplusSession.h"
#include "framework/ScopedGdiplus.h"

namespace kd {

CImage::CImage() { gdiplus::AddImageObject(); }

CImage::~CImage() {
  Destroy();
  gdiplus::RemoveImageObject();
}

void CImage::Destroy() {
  m_bitmap.Reset();
  m_pBits = nullptr;
  m_nWidth = m_nHeight = 0;
  m_bHasAlpha = false;
}

HRESULT CImage::Load(IStream* stream) {
  Destroy();
  if (!stream) return E_POINTER;
  if (!gdiplus::EnsureStarted()) return E_FAIL;

  ScopedGpBitmap decoded;
  Gdiplus::GpBitmap* raw = nullptr;
  if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &raw) != Gdiplus::Ok) return E_FAIL;
  decoded.Reset(raw);

  UINT width = 0, height = 0;
  Gdiplus::PixelFormat format = 0;
  if (Gdiplus::DllExports::GdipGetImageWidth(decoded.Get(), &width) != Gdiplus::Ok ||
      Gdiplus::DllExports::GdipGetImageHeight(decoded.Get(), &height) != Gdiplus::Ok ||
      Gdiplus::DllExports::GdipGetImagePixelFormat(decoded.Get(), &format) != Gdiplus::Ok) {
    return E_FAIL;
  }
  // Keep the DIB's size within what a 32-bit process can address.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return E_FAIL;
  const bool alpha = Gdiplus::IsAlphaPixelFormat(format);
  const Gdiplus::PixelFormat layout = alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB;

  // GDI+ converts to the chosen layout while locking; the colours it hands out are straight.
  ScopedBitmapBits bits(decoded.Get(), static_cast<int>(width), static_cast<int>(height), layout);
  if (!bits.Locked()) return E_FAIL;
  const Gdiplus::BitmapData& data = bits.Data();

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* dibBits = nullptr;
  ScopedBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &dibBits, nullptr, 0));
  if (!dib || !dibBits) return E_OUTOFMEMORY;

  auto* out = static_cast<std::uint8_t*>(dibBits);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (UINT y = 0; y < height; ++y) {
    const auto* src = static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    std::memcpy(out + y * rowBytes, src, rowBytes);
  }

  m_bitmap = std::move(dib);
  m_pBits = out;
  m_nWidth = static_cast<int>(width);
  m_nHeight = static_cast<int>(height);
  m_bHasAlpha = alpha;
  return S_OK;
}

std::uint32_t CImage::GetStoredPixel(int x, int y) const {
  if (!m_pBits || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
  std::uint32_t v = 0;
  std::memcpy(&v, m_pBits + (static_cast<std::size_t>(y) * m_nWidth + x) * 4, 4);
  return v;
}

bool CImage::AlphaBlend(HDC dst, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                        BYTE constantAlpha, BYTE blendOp) const {
  if (!m_bitmap || !dst) return false;
  ScopedCreateDC src(CreateCompatibleDC(dst));
  if (!src) return false;
  ScopedSelectObject select(src.Get(), m_bitmap.Get());
  BLENDFUNCTION blend{blendOp, 0, constantAlpha, static_cast<BYTE>(m_bHasAlpha ? AC_SRC_ALPHA : 0)};
  return ::AlphaBlend(dst, x, y, width, height, src.Get(), srcX, srcY, srcWidth, srcHeight, blend) != FALSE;
}

}  // namespace kd

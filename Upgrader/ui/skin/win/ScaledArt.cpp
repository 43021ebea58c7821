#include "ui/skin/win/ScaledArt.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/skin/Resample.h"

namespace kd {

namespace {

// A bitmap's pixels as the resampler reads them. 16-bit pixels stay in device format, as
// CRegionCreator reads them, so that key16 finds the same key pixels; deeper ones are read as
// 32-bit rows, in which 24- and 32-bit colours arrive unchanged.
struct SourcePixels {
  std::vector<std::uint8_t> bytes;
  PixelRows rows;
};

std::optional<SourcePixels> ReadPixels(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return std::nullopt;
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0) return std::nullopt;
  const auto width = static_cast<std::uint32_t>(bm.bmWidth);
  const auto height = static_cast<std::size_t>(bm.bmHeight);
  const bool deviceFormat = bm.bmBitsPixel == 16;
  // GetBitmapBits hands out rows padded to two bytes; GetDIBits' 32-bit rows need no padding.
  const std::optional<std::size_t> stride =
      deviceFormat ? RowBytes<std::size_t>(width, 16, 2) : RowBytes<std::size_t>(width, 32);
  if (!stride || *stride > 0x7FFFFFFF / height) return std::nullopt;
  SourcePixels source;
  source.bytes.resize(*stride * height);
  if (deviceFormat) {
    if (GetBitmapBits(bitmap, static_cast<LONG>(source.bytes.size()), source.bytes.data()) <= 0) return std::nullopt;
  } else {
    ScopedGetDC screen(nullptr);
    BITMAPINFO info = TopDown32BitInfo(bm.bmWidth, bm.bmHeight);
    if (!screen.Get() || GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(bm.bmHeight), source.bytes.data(), &info,
                                   DIB_RGB_COLORS) != bm.bmHeight) {
      return std::nullopt;
    }
  }
  source.rows = {source.bytes.data(), source.bytes.size(), bm.bmWidth, bm.bmHeight, *stride, deviceFormat ? 16 : 32};
  return source;
}

}  // namespace

ScopedBitmap ScaleKeyedBitmap(HBITMAP source, skin::SkinScale scale, COLORREF key, WORD key16) {
  const std::optional<SourcePixels> pixels = ReadPixels(source);
  if (!pixels) return {};
  const skin::Size size = scale.Of(skin::Size{pixels->rows.width, pixels->rows.height});
  const std::optional<std::size_t> bytes = skin::Bgra32Bytes(size);
  if (!bytes) return {};
  // Resampled straight into the section's memory: the background at twice its size is 5.6 MB.
  BITMAPINFO info = TopDown32BitInfo(size.width, size.height);
  void* bits = nullptr;
  ScopedBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) return {};
  if (!skin::ResampleKeyedInto(pixels->rows, key, key16, size, std::span(static_cast<std::uint8_t*>(bits), *bytes))) {
    return {};
  }
  return dib;
}

bool ScaleImage(const CImage& source, skin::SkinScale scale, CImage& scaled) {
  scaled.Destroy();
  if (source.IsNull()) return false;
  const skin::Size size{source.GetWidth(), source.GetHeight()};
  const std::size_t bytes = static_cast<std::size_t>(source.GetPitch()) * static_cast<std::size_t>(size.height);
  const skin::Bgra32Image resampled =
      skin::ResamplePremultiplied(std::span(source.GetBits(), bytes), size, scale.Of(size));
  return !resampled.pixels.empty() &&
         scaled.Create(resampled.width, resampled.height, source.HasAlpha(), resampled.pixels);
}

}  // namespace kd

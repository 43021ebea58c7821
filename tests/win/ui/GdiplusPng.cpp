/*
 * Decodes PNG bytes through GDI+ into a kd::DecodedPng of 32-bit rows, top to bottom. The bytes
 * are copied into a global memory block and wrapped in a COM stream; GDI+ decodes the stream to a
 * bitmap, which is locked in a 32-bit layout and copied row by row. GDI+ is started on the first
 * decode and never shut down. Scoped wrappers own the bitmap, the stream and the lock, so each
 * early return releases what was made so far.
 */
#include "GdiplusPng.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstring>

#include "framework/ScopedComPtr.h"
#include "framework/ScopedGeneric.h"
#include "ui/AlphaBlend.h"

namespace kdtest {
namespace {

using ScopedGpBitmap =
    kd::ScopedGeneric<kd::NullHandleTraits<Gdiplus::GpBitmap*, &Gdiplus::DllExports::GdipDisposeImage>>;
using ScopedHGlobal = kd::ScopedGeneric<kd::NullHandleTraits<HGLOBAL, &GlobalFree>>;

// Started by the first decode and left running until the test process ends.
bool GdiplusStarted() {
  // A function-local static runs this once: if start-up fails, every later call also gets false
  // with no retry, and the token is dropped because nothing shuts GDI+ down.
  static const bool started = [] {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  return started;
}

// A stream over a private copy of the bytes; the stream frees the copy.
kd::ScopedComPtr<IStream> StreamOverCopy(std::span<const std::uint8_t> bytes) {
  kd::ScopedComPtr<IStream> stream;
  ScopedHGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
  if (!block) return stream;
  void* dst = GlobalLock(block.Get());
  if (!dst) return stream;
  std::memcpy(dst, bytes.data(), bytes.size());
  GlobalUnlock(block.Get());
  // With TRUE the stream frees the block on release, so Take() stops the wrapper from freeing it
  // too; if the stream is not made, the wrapper frees the block.
  if (SUCCEEDED(CreateStreamOnHGlobal(block.Get(), TRUE, stream.Receive()))) (void)block.Take();
  return stream;
}

// Locked bits of a GDI+ bitmap, unlocked when the owner goes.
class LockedBits {
 public:
  LockedBits(Gdiplus::GpBitmap* bitmap, UINT width, UINT height, Gdiplus::PixelFormat format) : bitmap_(bitmap) {
    const Gdiplus::GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    // Locking the whole image in `format` makes GDI+ convert the pixels, whatever layout the file
    // decoded to.
    locked_ = Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, format, &data_) ==
              Gdiplus::Ok;
  }
  ~LockedBits() {
    if (locked_) Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap_, &data_);
  }
  LockedBits(const LockedBits&) = delete;
  LockedBits& operator=(const LockedBits&) = delete;
  bool Locked() const { return locked_; }
  const Gdiplus::BitmapData& Data() const { return data_; }

 private:
  Gdiplus::GpBitmap* const bitmap_;
  Gdiplus::BitmapData data_{};
  bool locked_ = false;
};

}  // namespace

std::optional<kd::DecodedPng> DecodeWithGdiplus(std::span<const std::uint8_t> bytes, bool premultiply) {
  if (bytes.empty() || !GdiplusStarted()) return std::nullopt;
  kd::ScopedComPtr<IStream> stream = StreamOverCopy(bytes);
  if (!stream) return std::nullopt;
  Gdiplus::GpBitmap* raw = nullptr;
  if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream.Get(), &raw) != Gdiplus::Ok) return std::nullopt;
  ScopedGpBitmap decoded(raw);

  UINT width = 0, height = 0;
  Gdiplus::PixelFormat format = 0;
  if (Gdiplus::DllExports::GdipGetImageWidth(decoded.Get(), &width) != Gdiplus::Ok ||
      Gdiplus::DllExports::GdipGetImageHeight(decoded.Get(), &height) != Gdiplus::Ok ||
      Gdiplus::DllExports::GdipGetImagePixelFormat(decoded.Get(), &format) != Gdiplus::Ok) {
    return std::nullopt;
  }
  // The cap bounds the copy: at 16384 by 16384 the buffer is 16384 × 4 × 16384 bytes, which is 1
  // GiB.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return std::nullopt;
  const bool alpha = Gdiplus::IsAlphaPixelFormat(format);
  // GDI+ converts to the chosen layout while locking; the colours it hands out are straight.
  LockedBits bits(decoded.Get(), width, height, alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB);
  if (!bits.Locked()) return std::nullopt;

  kd::DecodedPng image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.hasAlpha = alpha;
  // Each output row is packed at 4 bytes a pixel, so a 3-pixel row takes 12 bytes.
  const std::size_t rowBytes = std::size_t{width} * 4;
  image.bgra.resize(rowBytes * height);
  for (UINT y = 0; y < height; ++y) {
    // Rows are found through Stride rather than rowBytes, so any padding GDI+ puts after a row is
    // left out of the packed copy.
    const auto* src =
        static_cast<const std::uint8_t*>(bits.Data().Scan0) + static_cast<std::ptrdiff_t>(y) * bits.Data().Stride;
    std::memcpy(image.bgra.data() + y * rowBytes, src, rowBytes);
  }
  // Only images with alpha are premultiplied; the RGB layout carries no transparency to fold in.
  if (alpha && premultiply) kd::Premultiply(image.bgra);
  return image;
}

}  // namespace kdtest

#pragma once
// Owners for the GDI+ objects and memory blocks an image load goes through.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "framework/ScopedGeneric.h"

namespace kd {

// A decoded GDI+ bitmap; must be released while GDI+ is running.
using ScopedGpBitmap = ScopedGeneric<NullHandleTraits<Gdiplus::GpBitmap*, &Gdiplus::DllExports::GdipDisposeImage>>;

// A global memory block until a stream takes it over (Take()).
using ScopedHGlobal = ScopedGeneric<NullHandleTraits<HGLOBAL, &GlobalFree>>;

// Locked bits of a GDI+ bitmap, unlocked when the owner goes.
class ScopedBitmapBits {
 public:
  ScopedBitmapBits(Gdiplus::GpBitmap* bitmap, int width, int height, Gdiplus::PixelFormat format) : bitmap_(bitmap) {
    const Gdiplus::GpRect rect(0, 0, width, height);
    locked_ = Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, format, &data_) ==
              Gdiplus::Ok;
  }
  ~ScopedBitmapBits() {
    if (locked_) Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap_, &data_);
  }
  ScopedBitmapBits(const ScopedBitmapBits&) = delete;
  ScopedBitmapBits& operator=(const ScopedBitmapBits&) = delete;

  bool Locked() const { return locked_; }
  const Gdiplus::BitmapData& Data() const { return data_; }

 private:
  Gdiplus::GpBitmap* const bitmap_;
  Gdiplus::BitmapData data_{};
  bool locked_ = false;
};

}  // namespace kd

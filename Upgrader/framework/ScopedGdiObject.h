#pragma once
// GDI objects and device contexts. A DC from GetDC and one from CreateCompatibleDC are
// different owners because they are released differently.
#include <windows.h>

#include "framework/ScopedGeneric.h"

namespace kd {

template <typename T>
using GdiObjectTraits = NullHandleTraits<T, &DeleteObject>;
using ScopedBitmap = ScopedGeneric<GdiObjectTraits<HBITMAP>>;
using ScopedBrush = ScopedGeneric<GdiObjectTraits<HBRUSH>>;
using ScopedFont = ScopedGeneric<GdiObjectTraits<HFONT>>;
using ScopedPen = ScopedGeneric<GdiObjectTraits<HPEN>>;
using ScopedRegion = ScopedGeneric<GdiObjectTraits<HRGN>>;

using ScopedIcon = ScopedGeneric<NullHandleTraits<HICON, &DestroyIcon>>;
// A memory DC from CreateCompatibleDC.
using ScopedCreateDC = ScopedGeneric<NullHandleTraits<HDC, &DeleteDC>>;

// A window's DC from GetDC, released to its window.
class ScopedGetDC {
public:
  explicit ScopedGetDC(HWND hwnd) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {}
  ~ScopedGetDC() {
    if (hdc_) ReleaseDC(hwnd_, hdc_);
  }
  ScopedGetDC(const ScopedGetDC&) = delete;
  ScopedGetDC& operator=(const ScopedGetDC&) = delete;
  HDC Get() const { return hdc_; }

private:
  const HWND hwnd_;
  const HDC hdc_;
};

// Selects an object into a DC and puts the previous one back.
class ScopedSelectObject {
public:
  ScopedSelectObject(HDC hdc, HGDIOBJ object) : hdc_(hdc), old_(SelectObject(hdc, object)) {}
  ~ScopedSelectObject() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(hdc_, old_);
  }
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

private:
  const HDC hdc_;
  const HGDIOBJ old_;
};

}  // namespace kd

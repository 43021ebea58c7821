#pragma once
// The skin's art at a scale: made once per scale, when a window takes that scale, and drawn
// as it is from then on. At the identity scale nothing is resampled: callers keep the art
// they loaded, pixel for pixel.
#include <windows.h>

#include "framework/Image.h"
#include "framework/ScopedGdiObject.h"
#include "ui/skin/SkinScale.h"

namespace kd {

// `source` (any depth GDI reads) resampled to scale.Of(its size) as a 32-bit top-down DIB
// section; outside the scaled outline every pixel is exactly `key`, so that CRegionCreator
// cuts the scaled outline from it with the same key. Null when the source cannot be read.
ScopedBitmap ScaleKeyedBitmap(HBITMAP source, skin::SkinScale scale, COLORREF key, WORD key16);

// `source` resampled to scale.Of(its size) into `scaled`; false, and `scaled` empty, when the
// source is empty or the system refuses the bitmap.
bool ScaleImage(const CImage& source, skin::SkinScale scale, CImage& scaled);

}  // namespace kd

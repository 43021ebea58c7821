#pragma once
// The skin's 96-DPI places at a scale.
#include <windows.h>

#include "ui/skin/SkinScale.h"

namespace kd::skin {

inline RECT Scaled(const RECT& r, SkinScale scale) {
  const Rect s = scale.Of(Rect{r.left, r.top, r.right, r.bottom});
  return RECT{s.left, s.top, s.right, s.bottom};
}

inline POINT Scaled(POINT p, SkinScale scale) { return POINT{scale.Length(p.x), scale.Length(p.y)}; }

}  // namespace kd::skin

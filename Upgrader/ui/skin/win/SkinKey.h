#pragma once
// The skin's transparent colour: magenta marks what lies outside an outline, in every bitmap
// of the skin; 16-bit (5-6-5) bitmaps carry it as 0xF81F.
#include <windows.h>

namespace kd::skin {

inline constexpr COLORREF kKeyColour = RGB(255, 0, 255);
inline constexpr WORD kKeyColour16 = 0xF81F;

}  // namespace kd::skin

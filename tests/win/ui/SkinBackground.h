#pragma once
// IDB_BG as the launcher carries it, read from the test program's own copy of the skin
// resources (SkinResources.rc): magenta marks what lies outside the window's outline.
#include <windows.h>

#include <vector>

namespace kdtest {

inline constexpr COLORREF kMagenta = RGB(255, 0, 255);

struct Background {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Bitmap resource `id` of the program's skin resources, top row first; empty (0 x 0) when the
// program carries no readable bitmap of that id.
Background LoadSkinBitmap(int id);
// IDB_BG; empty when the program carries no readable IDB_BG.
Background LoadBackground();

}  // namespace kdtest

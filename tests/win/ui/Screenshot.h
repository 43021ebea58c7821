#pragma once
// Screenshots of the whole virtual display, taken by ImageMagick's import from the X server,
// so they show what the player would see (window outline, stacking, the desktop below).
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kdtest {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom

  bool Valid() const { return width > 0 && height > 0; }
  COLORREF At(int x, int y) const;
};

// The whole display now; invalid when the shot failed.
Screenshot TakeScreenshot();

// Saves the screen rectangle `area` as a PNG file (Unix path); true when written.
bool SaveScreenArea(const RECT& area, const std::string& pngUnixPath);

}  // namespace kdtest

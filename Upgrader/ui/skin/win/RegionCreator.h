#pragma once
// The window outline from a bitmap: every pixel that is not the key colour belongs to it.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/ScopedGdiObject.h"
#include "ui/skin/RegionRuns.h"

namespace kd {

class CRegionCreator {
public:
  virtual ~CRegionCreator() = default;

  // A new region, or none (null bitmap, a depth other than 16, 24 or 32
  // bits, no pixels, or every pixel the key). keyColour is a COLORREF (red in the low byte);
  // key16 is the key of 16-bit bitmaps (magenta is 0xF81F in 5-6-5).
  ScopedRegion CreateRegion(HBITMAP bitmap, COLORREF keyColour, WORD key16);
};

// The runs of non-key pixels of a bitmap, top row first; false when the bitmap is null, of
// another depth than 16, 24 or 32 bits, or cannot be read.
bool BitmapRuns(HBITMAP bitmap, COLORREF keyColour, WORD key16, std::vector<PixelRun>& runs);

// One region from the runs, in a single call (rows that repeat share a rectangle); none for no runs.
ScopedRegion RegionFromRuns(const std::vector<PixelRun>& runs);

}  // namespace kd

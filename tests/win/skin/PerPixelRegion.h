#pragma once
// The reference construction of a window outline: one region combination per non-key pixel,
// read straight from the bitmap's device pixels. Slow by design; only tests and the benchmark
// use it, to prove that the launcher's run-based construction gives the same pixels.
#include <windows.h>

namespace kdtest {

HRGN PerPixelRegion(HBITMAP bitmap, COLORREF keyColour, WORD key16);

}  // namespace kdtest

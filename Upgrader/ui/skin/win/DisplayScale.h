#pragma once
// What the display a window is on asks of the skin: its DPI and the room its monitor offers.
#include <windows.h>

#include "ui/skin/SkinScale.h"

namespace kd {

// The DPI of the monitor the window is on, for a per-monitor aware process; the system's DPI
// where the system cannot tell monitors apart (older systems); 96 when nothing answers.
int WindowDpi(HWND window);

// The work area of the monitor nearest to `rect` (screen coordinates).
skin::Size WorkAreaNear(const RECT& rect);

// The scale for a window with a `base` skin on the monitor nearest to `rect` at `dpi`.
skin::SkinScale ScaleForMonitor(int dpi, skin::Size base, const RECT& rect);

}  // namespace kd

#pragma once
// A dialog that lays itself out for its display's DPI keeps the system from doing it too.
#include <windows.h>

namespace kd {

// Turns off the system's own rescaling of the dialog and of its controls when the window moves
// to a display of another DPI (fonts and places). Where the system has no such rescaling
// (older systems, Wine), there is nothing to turn off.
void KeepDialogLayoutOnDpiChange(HWND dialog);

// The DPI the system sizes dialog fonts and dialog units for (the primary display's).
int SystemDpi();

}  // namespace kd

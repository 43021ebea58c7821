#pragma once
// The shell's open command. The shell library is large and only needed when the player opens a
// link or another program, so it is loaded then (from the system folder), not at start-up.
#include <windows.h>

namespace kd {

// ShellExecuteExA with the given verb (null or "" for the default one), no parameters, no
// owner window, shown normally; `flags` are SEE_MASK_* flags. False when it did not open.
bool ShellOpen(const char* verb, const char* file, ULONG flags = 0);

}  // namespace kd

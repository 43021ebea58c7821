#include "shell/win/StartupSeams.h"

// Until the portal library and the windows are wired in, start-up goes straight from the
// host preparation to its end.
namespace kd::startup {

bool PreparePortal() { return true; }

INT_PTR RunSplash() { return IDCANCEL; }

void RunMainWindow() {}

}  // namespace kd::startup

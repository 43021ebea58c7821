#pragma once

namespace kd {

// The framework's socket support: Windows Sockets 1.1, cleaned up at process exit.
bool AfxSocketInit();

}  // namespace kd

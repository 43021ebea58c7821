#include "net/AuthStandin.h"

#include <windows.h>

namespace kdtest {

AuthStandin::AuthStandin() : host_(KD_AUTHSERVER_EXE, KD_AUTHSERVER_RUNS, 600) {}

void AuthStandin::SetScenario(const std::string& text) const { host_.SetScenario(text); }

std::vector<std::string> AuthStandin::Log() const { return host_.Log(); }

// Polls every 20 ms. The log is searched before the deadline is compared, so even a timeout of 0
// gets one look.
bool AuthStandin::WaitForLog(const std::string& text, int timeoutMs) const {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  do {
    for (const std::string& line : Log())
      if (line.find(text) != std::string::npos) return true;
    Sleep(20);
  } while (GetTickCount64() < deadline);
  return false;
}

}  // namespace kdtest

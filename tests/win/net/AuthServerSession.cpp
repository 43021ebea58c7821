#include "net/AuthServerSession.h"

#include <winsock2.h>

namespace kdtest {

ScopedWinsock::ScopedWinsock() {
  WSADATA data{};
  ok_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

ScopedWinsock::~ScopedWinsock() {
  if (ok_) WSACleanup();
}

AuthServerSession::AuthServerSession(const std::string& scenario, HWND window, bool startThread) {
  if (!winsock_.Ok() || !standin_.Running()) return;
  standin_.SetScenario(scenario);
  server_.SetNotifyWindow(window);
  if (server_.Open("127.0.0.1", static_cast<uint16_t>(standin_.Port())) != 0) return;
  // With startThread false, an open connection alone is enough to be ready.
  ready_ = !startThread || server_.StartThread() == 1;
}

AuthServerSession::~AuthServerSession() { server_.Stop(); }

}  // namespace kdtest

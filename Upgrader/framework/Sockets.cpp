/*
 * Starts Windows Sockets 1.1 and, once that succeeds, registers its cleanup to run at process
 * exit.
 */
#include "framework/Sockets.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdlib>

namespace kd {
namespace {
void CleanupSockets() { WSACleanup(); }
}  // namespace

bool AfxSocketInit() {
  WSADATA data{};
  if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return false;
  std::atexit(CleanupSockets);
  return true;
}

}  // namespace kd

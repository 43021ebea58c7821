#pragma once
// Opens a window's own auth server connection to the stand-in, in the order a window owner
// uses it: the window as notify window, the connection opened, then its thread started.
#include <windows.h>

#include <cstdint>

#include "net/AuthStandin.h"
#include "net/win/AuthServer.h"

namespace kdtest {

inline bool ConnectWindow(kd::net::CAuthServer& server, HWND window, const AuthStandin& standin) {
  server.SetNotifyWindow(window);
  return server.Open("127.0.0.1", static_cast<uint16_t>(standin.Port())) == 0 && server.StartThread() == 1;
}

}  // namespace kdtest

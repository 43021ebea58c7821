#pragma once
// Real packets for a window through a real connection: starts the stand-in auth server with a
// scenario, opens a CAuthServer to it whose notify window is the given window, and starts its
// thread. Whatever the scenario sends then arrives at the window as WM_AUTH_PACKET. The
// connection is stopped, and the stand-in ended, when the session is destroyed.
//
//   kdtest::AuthServerSession session("startreply allow 0\n", dialogHwnd);
//   ASSERT_TRUE(session.Ready());
//   ... run the window's message loop; session.Server().SendStartRequest(u"x", 1) ...
#include <windows.h>

#include <string>

#include "net/AuthStandin.h"
#include "net/win/AuthServer.h"

namespace kdtest {

// Windows Sockets 2.2 for the lifetime of the object.
class ScopedWinsock {
public:
  ScopedWinsock();
  ~ScopedWinsock();
  ScopedWinsock(const ScopedWinsock&) = delete;
  ScopedWinsock& operator=(const ScopedWinsock&) = delete;
  bool Ok() const { return ok_; }

private:
  bool ok_ = false;
};

class AuthServerSession {
public:
  // startThread false: opened only, for tests of what comes before the thread.
  AuthServerSession(const std::string& scenario, HWND window, bool startThread = true);
  ~AuthServerSession();

  // The stand-in runs, the connection is open and (if asked) its thread runs.
  bool Ready() const { return ready_; }
  kd::net::CAuthServer& Server() { return server_; }
  const AuthStandin& Standin() const { return standin_; }

private:
  ScopedWinsock winsock_;
  AuthStandin standin_;
  kd::net::CAuthServer server_;
  bool ready_ = false;
};

}  // namespace kdtest

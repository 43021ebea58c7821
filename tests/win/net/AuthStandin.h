#pragma once
// The stand-in auth server (a Linux program, standins/authserver) started from a Windows test
// under Wine, on a free port of 127.0.0.1. It runs the scenario the test sets for each
// connection it accepts (format: standins/authserver/Scenario.h), logs every connection and
// request, and ends when this object is destroyed (or, should the test die, after its lifetime).
#include <string>
#include <vector>

#include "support/HostService.h"

namespace kdtest {

class AuthStandin {
public:
  AuthStandin();
  AuthStandin(const AuthStandin&) = delete;
  AuthStandin& operator=(const AuthStandin&) = delete;

  bool Running() const { return host_.Running(); }
  int Port() const { return host_.Port(); }
  // Applies to the connections accepted after it.
  void SetScenario(const std::string& text) const;
  // The log, one line per event: "conn=N accept port=P", "conn=N login ...", "conn=N closed" ...
  std::vector<std::string> Log() const;
  // Waits (at most timeoutMs) until some log line contains `text`.
  bool WaitForLog(const std::string& text, int timeoutMs = 5000) const;

private:
  HostService host_;
};

}  // namespace kdtest

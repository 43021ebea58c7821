#pragma once
// The stand-in proxy's command line:
//
//   kd-proxy --dir DIR [--port N] [--lifetime SECONDS] [--route HOST=PORT]... [--auth ntlm]
//
// --route sends requests for HOST (any port, any case) to 127.0.0.1:PORT; requests for other
// hosts get 502. --auth ntlm asks every connection for NTLM proxy authentication first. Each
// value is read whole and checked; a wrong one is named, never guessed at.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kd::standin {

struct ProxyOptions {
  std::string dir;
  int port = 0;             // 0: a free port the system picks
  int lifetimeSeconds = 0;  // 0: no limit
  std::map<std::string, int> routes;  // lower-case host name -> local port
  bool requireNtlm = false;
};

struct ProxyOptionsOutcome {
  std::optional<ProxyOptions> options;  // none: error says why
  std::string error;
};

// The arguments after the program name.
ProxyOptionsOutcome ParseProxyOptions(const std::vector<std::string>& args);

}  // namespace kd::standin

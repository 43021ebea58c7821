#pragma once
// The stand-in proxy's command line:
//
//   kd-proxy --dir DIR [--port N] [--lifetime SECONDS] [--route HOST=PORT]... [--auth ntlm]
//
// --route sends requests for HOST (any port, any case) to 127.0.0.1:PORT; requests for other
// hosts get 502. --auth ntlm asks every connection for NTLM proxy authentication first. Each
// value is read whole and checked; a wrong one is named, never guessed at.
#include <map>
#include <string>
#include <vector>

#include "RunOptions.h"

namespace kd::standin {

struct ProxyOptions : RunOptions {
  std::map<std::string, int> routes;  // lower-case host name -> local port
  bool requireNtlm = false;
};

using ProxyOptionsOutcome = ParsedOptions<ProxyOptions>;

// The arguments after the program name.
ProxyOptionsOutcome ParseProxyOptions(const std::vector<std::string>& args);

}  // namespace kd::standin

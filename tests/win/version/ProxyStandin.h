#pragma once
// The stand-in forward proxy (standins/proxy, a Linux program) started from a Windows test,
// like the stand-in service. It listens on a free port of 127.0.0.1, passes requests for the
// routed host names on to local ports, and writes one record per request.
#include <map>
#include <string>
#include <vector>

#include "support/HostService.h"
#include "support/StandinRecords.h"

namespace kdtest {

class ProxyStandin {
public:
  // routes: host name -> local port; extraArguments: more options (such as "--auth ntlm").
  explicit ProxyStandin(const std::map<std::string, int>& routes, const std::string& extraArguments = "");
  ProxyStandin(const ProxyStandin&) = delete;
  ProxyStandin& operator=(const ProxyStandin&) = delete;

  bool Running() const { return host_.Running(); }
  int Port() const { return host_.Port(); }
  // Every record so far (keys: conn, method, url, host, to, status, refused, auth, user, domain).
  std::vector<StandinRecord> Records() const;

private:
  HostService host_;
};

}  // namespace kdtest

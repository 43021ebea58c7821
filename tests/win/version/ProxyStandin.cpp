/*
 * Starts the proxy through HostService with the routes turned into command-line options, and reads
 * its records back from requests.log in the host's directory.
 */
#include "version/ProxyStandin.h"

namespace kdtest {
namespace {

std::string RouteArguments(const std::map<std::string, int>& routes, const std::string& extraArguments) {
  std::string arguments = extraArguments;
  // One option per route, in host-name order: {"a": 8080} with "--auth ntlm" gives "--auth ntlm
  // --route a=8080".
  for (const auto& [host, port] : routes) arguments += " --route " + host + "=" + std::to_string(port);
  return arguments;
}

}  // namespace

ProxyStandin::ProxyStandin(const std::map<std::string, int>& routes, const std::string& extraArguments)
    : host_(KD_PROXY_EXE, KD_VERSIONSERVICE_RUNS, 900, RouteArguments(routes, extraArguments)) {}

std::vector<StandinRecord> ProxyStandin::Records() const { return ReadStandinRecords(host_.Dir() + "\\requests.log"); }

}  // namespace kdtest

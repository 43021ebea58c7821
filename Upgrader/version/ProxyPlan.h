#pragma once
// How a request to the version service travels, decided the way the player's browser decides
// it, except that a proxy environment variable comes first: whoever sets one has chosen it for
// programs like ours, as every program built on the transfer library honours it.
//
//   1. A proxy variable for the address's scheme (or all_proxy): the transfer library reads
//      the environment itself (no_proxy included).
//   2. The account asks for a proxy script (auto-detect or a script address) and the script
//      answered with a usable list: that list, in order.
//   3. A manual proxy for the scheme whose bypass list does not name the host: that proxy.
//   4. Otherwise: straight to the server.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "version/ProxyRoutes.h"

namespace kd::version {

// The account's Internet settings, as WinHTTP reports them.
struct InternetSettings {
  bool autoDetect = false;
  std::string autoConfigUrl;
  std::string proxy;   // manual proxy list
  std::string bypass;  // manual bypass list

  bool UsesScript() const { return autoDetect || !autoConfigUrl.empty(); }
};

// What the system says about proxies for one address.
struct SystemProxyView {
  InternetSettings settings;
  // The proxy script's answer for the address; none when the settings ask for no script, or
  // when finding, fetching or running it failed or ran out of time.
  std::optional<std::string> scriptAnswer;
};

struct ProxyPlan {
  // Leave the proxy to the transfer library, which reads the environment.
  bool environmentDecides = false;
  // Otherwise the routes to try, in order; never empty.
  std::vector<ProxyRoute> routes;
};

// Reads an environment variable; none when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const std::string& name)>;

// Whether the transfer library will take a proxy from the environment for `scheme`: a
// non-empty "<scheme>_proxy" or "<SCHEME>_PROXY", else "all_proxy" or "ALL_PROXY". (Windows
// reads names without regard to case, so the library sees HTTP_PROXY there too.)
bool EnvironmentNamesProxy(std::string_view scheme, const EnvironmentReader& environment);

// Steps 2 to 4 for an address already split.
std::vector<ProxyRoute> RoutesFromSystem(const SystemProxyView& system, std::string_view scheme, std::string_view host,
                                         uint16_t port);

// The whole decision for `url`. `system` is asked only when the environment leaves the choice
// to the account. An address that cannot be read goes direct (the transfer reports it).
ProxyPlan PlanProxyRoutes(std::string_view url, const EnvironmentReader& environment,
                          const std::function<SystemProxyView()>& system);

}  // namespace kd::version

#pragma once
// Routes a request can take to its server: straight there, or through a plain HTTP proxy. The
// account's manual proxy setting and the answer of a proxy script name them; both are read
// here, bounded, in the order given. Entries we cannot use (SOCKS, HTTPS proxies, malformed
// names) are left out rather than guessed at.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kd::version {

// Longer settings or answers are not read at all: a cut list could name a host that is not
// there.
inline constexpr std::size_t kMaxProxyListBytes = 4096;
// Routes past this many are dropped: the check's time budget could not try them anyway.
inline constexpr std::size_t kMaxRoutes = 8;

struct ProxyRoute {
  bool direct = true;
  std::string host;  // the proxy's host, lower case; empty when direct
  uint16_t port = 0;

  static ProxyRoute Direct() { return {}; }
  static ProxyRoute Via(std::string proxyHost, uint16_t proxyPort) { return {false, std::move(proxyHost), proxyPort}; }
  // "http://host:port", as the transfer library takes a proxy.
  std::string ProxyAddress() const;
  bool operator==(const ProxyRoute&) const = default;
};

// A proxy server as settings write it: "host:port", "[v6]:port", or "host" (port 80), with an
// optional "http://" in front and "/" behind.
std::optional<ProxyRoute> ParseProxyServer(std::string_view text);

// The manual proxy setting's route for requests of `scheme`. The setting holds entries
// separated by ';' or blanks: "scheme=server" entries (each a plain HTTP proxy for that scheme)
// or one bare "server" for every scheme. The scheme's own entry wins over a bare one. None
// when the setting names no proxy for the scheme.
std::optional<ProxyRoute> ManualProxyFor(std::string_view setting, std::string_view scheme);

// The answer of a proxy script, "PROXY a:1; PROXY b:2; DIRECT" (keywords in any case; "HTTP"
// is taken like "PROXY"), or WinHTTP's form of it, "a:1;b:2", as routes in order.
std::vector<ProxyRoute> ParseProxyAnswer(std::string_view answer);

}  // namespace kd::version

/*
 * Reads proxy names from the manual setting and from a script's answer into ProxyRoute values:
 * ForEachEntry splits a list into trimmed entries, ParseProxyServer turns one entry into a host
 * and port, and ManualProxyFor and ParseProxyAnswer choose which entries become routes.
 */
#include "version/ProxyRoutes.h"

#include "version/AsciiText.h"
#include "version/UrlParts.h"

namespace kd::version {
namespace {

// Calls take(entry) for each non-empty entry between the separators.
template <typename Take>
void ForEachEntry(std::string_view list, std::string_view separators, Take take) {
  while (!list.empty()) {
    const std::size_t end = list.find_first_of(separators);
    const std::string_view entry = TrimBlanks(list.substr(0, end));
    // When take returns false the walk stops, which ParseProxyAnswer uses for its route limit.
    if (!entry.empty() && !take(entry)) return;
    if (end == std::string_view::npos) return;
    list.remove_prefix(end + 1);
  }
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// A script's keyword without its server ("PROXY;") is not a host of that name.
bool IsAnswerKeyword(std::string_view word) {
  for (std::string_view keyword : {"PROXY", "HTTP", "HTTPS", "SOCKS", "SOCKS4", "SOCKS5"})
    if (EqualsIgnoringCase(word, keyword)) return true;
  return false;
}

}  // namespace

std::string ProxyRoute::ProxyAddress() const { return "http://" + HostForAddress(host) + ":" + std::to_string(port); }

std::optional<ProxyRoute> ParseProxyServer(std::string_view text) {
  text = TrimBlanks(text);
  if (StartsWithIgnoringCase(text, "http://")) text.remove_prefix(7);
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);

  std::string_view host;
  std::string_view rest;
  const bool ipv6 = !text.empty() && text.front() == '[';
  if (ipv6) {
    // "[::1]:8080" gives host "::1" and rest ":8080"; an opening '[' without a ']' is refused.
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
  } else {
    // "proxy:3128" gives host "proxy" and rest ":3128"; with no colon the rest is empty and the
    // port stays 80.
    const std::size_t colon = text.find(':');
    host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
  }
  if (!IsPlausibleHost(host, ipv6)) return std::nullopt;
  uint16_t port = 80;
  if (!rest.empty()) {
    // Only a port may follow the ']': "[::1]x" is refused.
    if (rest.front() != ':') return std::nullopt;
    const std::optional<uint16_t> read = ReadPort(rest.substr(1));
    if (!read) return std::nullopt;
    port = *read;
  }
  // The host is lowered, so routes compare equal whatever case the setting used.
  return ProxyRoute::Via(AsciiLower(host), port);
}

std::optional<ProxyRoute> ManualProxyFor(std::string_view setting, std::string_view scheme) {
  if (setting.size() > kMaxProxyListBytes) return std::nullopt;
  std::optional<ProxyRoute> own;
  std::optional<ProxyRoute> bare;
  ForEachEntry(setting, "; \t\r\n", [&](std::string_view entry) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) {
      // A bare entry that fails to parse leaves `bare` empty, so a later bare entry is still
      // tried; the scheme's own entry is handled the same way.
      if (!bare) bare = ParseProxyServer(entry);
    } else if (!own && EqualsIgnoringCase(TrimBlanks(entry.substr(0, eq)), scheme)) {
      own = ParseProxyServer(entry.substr(eq + 1));
    }
    return true;
  });
  // With "http=a:1;b:2", scheme "http" gets a:1 and "ftp" gets b:2.
  return own ? own : bare;
}

std::vector<ProxyRoute> ParseProxyAnswer(std::string_view answer) {
  std::vector<ProxyRoute> routes;
  if (answer.size() > kMaxProxyListBytes) return routes;
  // The answer is split on ';' only, so "PROXY a:1" keeps the blank between keyword and server.
  ForEachEntry(answer, ";", [&](std::string_view entry) {
    const std::size_t blank = entry.find_first_of(" \t\r\n");
    if (blank == std::string_view::npos) {
      // A lone word: DIRECT, or a server as WinHTTP lists them.
      if (EqualsIgnoringCase(entry, "DIRECT")) {
        routes.push_back(ProxyRoute::Direct());
      } else if (!IsAnswerKeyword(entry)) {
        if (std::optional<ProxyRoute> server = ParseProxyServer(entry)) routes.push_back(std::move(*server));
      }
    } else {
      const std::string_view keyword = entry.substr(0, blank);
      // SOCKS and HTTPS entries are dropped, as are unknown keywords.
      if (EqualsIgnoringCase(keyword, "PROXY") || EqualsIgnoringCase(keyword, "HTTP")) {
        // The server text keeps its leading blanks, and ParseProxyServer trims them.
        if (std::optional<ProxyRoute> server = ParseProxyServer(entry.substr(blank))) routes.push_back(std::move(*server));
      }
    }
    // Stops once kMaxRoutes routes are held; "DIRECT" entries count toward the limit.
    return routes.size() < kMaxRoutes;
  });
  return routes;
}

}  // namespace kd::version

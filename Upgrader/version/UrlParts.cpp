/*
 * Splits an http or https address into its lower-case scheme, host and port, checking each part
 * along the way. SplitUrl cuts out the authority and drops any user information. It then separates
 * a bracketed IPv6 literal or plain host from an optional ":port", and hands the host to
 * IsPlausibleHost and the port digits to ReadPort. HostForAddress goes the other way, putting
 * brackets back around any host that contains a colon.
 */
#include "version/UrlParts.h"

#include "version/AsciiText.h"

namespace kd::version {

std::optional<uint16_t> ReadPort(std::string_view digits) {
  // At most five digits keeps value below 100000, so the unsigned sum cannot overflow before the
  // range check; "65536" is read in full and then refused, and "00000" is refused as zero.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

bool IsPlausibleHost(std::string_view host, bool ipv6Literal) {
  if (host.empty() || host.size() > kMaxHostBytes) return false;
  for (char c : host) {
    const bool ok = ipv6Literal ? (IsHexDigit(c) || c == ':' || c == '.')
                                : (IsAsciiAlnum(c) || c == '-' || c == '_' || c == '.');
    if (!ok) return false;
  }
  return true;
}

std::string HostForAddress(std::string_view host) {
  if (host.find(':') != std::string_view::npos) return "[" + std::string(host) + "]";
  return std::string(host);
}

std::optional<UrlParts> SplitUrl(std::string_view url) {
  if (url.size() > kMaxUrlBytes) return std::nullopt;
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  UrlParts parts;
  parts.scheme = AsciiLower(url.substr(0, colon));
  uint16_t defaultPort = 0;
  if (parts.scheme == "http") {
    defaultPort = 80;
  } else if (parts.scheme == "https") {
    defaultPort = 443;
  } else {
    return std::nullopt;
  }
  std::string_view authority = url.substr(colon + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // rfind takes the last '@', so a password that itself holds '@' still leaves only the host:
  // "u:p@x@h:8080" leaves authority "h:8080".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host;
  std::string_view rest;  // what follows the host: empty or ":port"
  const bool ipv6 = !authority.empty() && authority.front() == '[';
  if (ipv6) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    rest = authority.substr(close + 1);
  } else {
    const std::size_t portColon = authority.find(':');
    host = authority.substr(0, portColon);
    rest = portColon == std::string_view::npos ? std::string_view() : authority.substr(portColon);
  }
  if (!IsPlausibleHost(host, ipv6)) return std::nullopt;
  parts.host = AsciiLower(host);
  if (rest.empty()) {
    parts.port = defaultPort;
  } else {
    // Only a bracketed literal can leave rest without a leading colon, as in "[::1]x", which is
    // refused here.
    if (rest.front() != ':') return std::nullopt;
    const std::optional<uint16_t> port = ReadPort(rest.substr(1));
    if (!port) return std::nullopt;
    parts.port = *port;
  }
  return parts;
}

}  // namespace kd::version

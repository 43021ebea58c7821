#pragma once
// The parts of an address that decide how a request travels: its scheme, host and port.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kd::version {

// Longer addresses are not read (Windows' own limit for a URL is about this size).
inline constexpr std::size_t kMaxUrlBytes = 2084;
// A DNS name is at most 253 characters; an IPv6 literal far less.
inline constexpr std::size_t kMaxHostBytes = 253;

struct UrlParts {
  std::string scheme;  // lower case: "http", "https"
  std::string host;    // lower case; an IPv6 literal without its brackets
  uint16_t port = 0;   // the scheme's default when the address names none
};

// "scheme://[user[:password]@]host[:port][/path][?query][#fragment]" for http and https. None
// when the address is longer than kMaxUrlBytes, has another scheme, or has no usable host or
// port.
std::optional<UrlParts> SplitUrl(std::string_view url);

// "host" or "[v6]" (a literal IPv6 address keeps the brackets that make its colons readable).
std::string HostForAddress(std::string_view host);

// The port of "digits" when it is 1 to 65535.
std::optional<uint16_t> ReadPort(std::string_view digits);

// A host name or IPv4 address made of letters, digits, '-', '_' and '.', or an IPv6 literal of
// hexadecimal digits, ':' and '.', within kMaxHostBytes.
bool IsPlausibleHost(std::string_view host, bool ipv6Literal);

}  // namespace kd::version

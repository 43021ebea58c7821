/*
 * Builds the endpoint set from the build's defaults, checks a candidate base address by scheme,
 * host characters and port, and lets a named key replace one field through the accessor in
 * kEndpointKeys. A value is checked before the key is looked up, so a rejected value leaves every
 * field as it was, whatever the key.
 */
#include "shell/Endpoints.h"

// The build provides these from its cache variables (Endpoints.cmake).
#ifndef KD_DEFAULT_VERSION_SERVICE
#error "KD_DEFAULT_VERSION_SERVICE and the other endpoint defaults come from the build"
#endif

namespace kd {
namespace {

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Five digits at most cannot overflow unsigned, so the range test is exact: "0" and "65536" fail,
// while "00080" passes as 80.
bool IsValidPort(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return false;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

}  // namespace

Endpoints DefaultEndpoints() {
  return Endpoints{KD_DEFAULT_VERSION_SERVICE, {KD_DEFAULT_LAUNCHER_CONTENT, KD_DEFAULT_PORTAL_GAME_SITE,
                                                KD_DEFAULT_ACCOUNT_SITE, KD_DEFAULT_GAME_SITE_ROOT}};
}

bool IsValidBaseAddress(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("http://")) {
    rest = address.substr(7);
  } else if (address.starts_with("https://")) {
    rest = address.substr(8);
  } else {
    return false;
  }
  // With no colon, substr(0, npos) takes the whole rest as the host, so a slash, path or '@' then
  // fails the host-character test.
  const std::size_t colon = rest.find(':');
  const std::string_view host = rest.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!IsHostChar(c)) return false;
  // A colon with nothing after it gives an empty port, which fails.
  return colon == std::string_view::npos || IsValidPort(rest.substr(colon + 1));
}

bool ApplyEndpointOverride(Endpoints& endpoints, std::string_view key, std::string_view value) {
  if (!IsValidBaseAddress(value)) return false;
  for (const EndpointKey& k : kEndpointKeys) {
    if (key == k.name) {
      k.field(endpoints) = std::string(value);
      return true;
    }
  }
  return false;
}

std::string VersionServiceAddress(const Endpoints& endpoints) {
  return endpoints.versionService + "/quorvane/client_version_check";
}

}  // namespace kd

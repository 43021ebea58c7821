#pragma once
// Where the launcher's web endpoints live. The hosts are deployment settings: the build bakes
// in defaults, and Endpoints.cfg beside the launcher may override each of them. Every value is
// a base address "scheme://host[:port]" without a trailing slash; the launcher appends the paths.
#include <array>
#include <string>
#include <string_view>

#include "ui/WebEndpoints.h"

namespace kd {

struct Endpoints {
  std::string versionService;  // the version service (HTTP)
  WebEndpoints web;            // the main window's pages
};

inline constexpr const char* kEndpointsFileName = "Endpoints.cfg";
inline constexpr const char* kEndpointsSection = "Endpoints";

struct EndpointKey {
  const char* name;  // the key in Endpoints.cfg; these names are a contract with deployments
  std::string& (*field)(Endpoints&);
};
inline constexpr std::array<EndpointKey, 5> kEndpointKeys = {{
    {"VersionService", [](Endpoints& e) -> std::string& { return e.versionService; }},
    {"LauncherContent", [](Endpoints& e) -> std::string& { return e.web.launcherContent; }},
    {"PortalGameSite", [](Endpoints& e) -> std::string& { return e.web.portalGameSite; }},
    {"AccountSite", [](Endpoints& e) -> std::string& { return e.web.accountSite; }},
    {"GameSiteRoot", [](Endpoints& e) -> std::string& { return e.web.gameSiteRoot; }},
}};

// The defaults this build was configured with.
Endpoints DefaultEndpoints();

// "http" or "https", "://", a host of letters, digits, '-' and '.', and an optional port
// 1-65535; nothing else (no path, query, user name or trailing slash).
bool IsValidBaseAddress(std::string_view address);

// Sets the endpoint named by key when value is a valid base address. An unknown key or an
// invalid value changes nothing and returns false, so a broken file keeps the defaults.
bool ApplyEndpointOverride(Endpoints& endpoints, std::string_view key, std::string_view value);

// The version check's address on the version service.
std::string VersionServiceAddress(const Endpoints& endpoints);

}  // namespace kd

#pragma once
// Where the launcher's web endpoints live. The hosts are deployment settings: the build bakes
// in defaults, and Endpoints.cfg beside the launcher may override each of them. Every value is
// a base address "scheme://host[:port]" without a trailing slash; the launcher appends the paths.
#include <array>
#include <string>
#include <string_view>

namespace kd {

struct Endpoints {
  std::string versionService;   // the version service (HTTP)
  std::string launcherContent;  // banner pages (HTTPS)
  std::string portalGameSite;   // the portal launcher page (HTTP)
  std::string accountSite;      // set-language and sign-up pages (HTTPS)
  std::string gameSiteRoot;     // where the set-language page returns to (HTTPS)
};

inline constexpr const char* kEndpointsFileName = "Endpoints.cfg";
inline constexpr const char* kEndpointsSection = "Endpoints";

struct EndpointKey {
  const char* name;  // the key in Endpoints.cfg; these names are a contract with deployments
  std::string Endpoints::*member;
};
inline constexpr std::array<EndpointKey, 5> kEndpointKeys = {{
    {"VersionService", &Endpoints::versionService},
    {"LauncherContent", &Endpoints::launcherContent},
    {"PortalGameSite", &Endpoints::portalGameSite},
    {"AccountSite", &Endpoints::accountSite},
    {"GameSiteRoot", &Endpoints::gameSiteRoot},
}};

// The defaults this build was configured with.
Endpoints DefaultEndpoints();

// "http" or "https", "://", a host of letters, digits, '-' and '.', and an optional port
// 1-65535; nothing else (no path, query, user name or trailing slash).
bool IsValidBaseAddress(std::string_view address);

// Sets the endpoint named by key when value is a valid base address. An unknown key or an
// invalid value changes nothing and returns false, so a broken file keeps the defaults.
bool ApplyEndpointOverride(Endpoints& endpoints, std::string_view key, std::string_view value);

// Addresses built on the endpoints.
std::string VersionServiceAddress(const Endpoints& endpoints);
// query is "lang=en", "lang=tr", ...
std::string BannerAddress(const Endpoints& endpoints, std::string_view query);
std::string PortalLauncherAddress(const Endpoints& endpoints);
// locale is "en-US", "tr-TR" or "de-DE"; the return address follows unencoded.
std::string SetLanguageAddress(const Endpoints& endpoints, std::string_view locale);
std::string SignUpAddress(const Endpoints& endpoints, std::string_view locale);

}  // namespace kd

#pragma once
// The web hosts the main window's pages live on, and the addresses built on them. Each host is
// a base address "scheme://host[:port]" without a trailing slash; the start-up hands the values
// of this installation down.
#include <string>
#include <string_view>

namespace kd {

struct WebEndpoints {
  std::string launcherContent;  // banner pages (HTTPS)
  std::string portalGameSite;   // the portal launcher page (HTTP)
  std::string accountSite;      // set-language and sign-up pages (HTTPS)
  std::string gameSiteRoot;     // where the set-language page returns to (HTTPS)
};

// query is "lang=en", "lang=tr", ...
std::string BannerAddress(const WebEndpoints& endpoints, std::string_view query);
std::string PortalLauncherAddress(const WebEndpoints& endpoints);
// locale is "en-US", "tr-TR" or "de-DE"; the return address follows unencoded.
std::string SetLanguageAddress(const WebEndpoints& endpoints, std::string_view locale);
std::string SignUpAddress(const WebEndpoints& endpoints, std::string_view locale);

}  // namespace kd

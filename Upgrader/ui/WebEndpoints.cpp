/*
 * Builds the main window's page addresses by appending fixed paths and query strings to the host
 * values in WebEndpoints; nothing is encoded or checked.
 */
#include "ui/WebEndpoints.h"

namespace kd {

std::string BannerAddress(const WebEndpoints& endpoints, std::string_view query) {
  // query follows the '?' as given, so "lang=en" gives launcherContent +
  // "/launcher/banner?lang=en".
  return endpoints.launcherContent + "/launcher/banner?" + std::string(query);
}

std::string PortalLauncherAddress(const WebEndpoints& endpoints) {
  return endpoints.portalGameSite + "/game/Launcher.aspx?Lang=en";
}

std::string SetLanguageAddress(const WebEndpoints& endpoints, std::string_view locale) {
  // gameSiteRoot is appended raw after "&ret=".
  return endpoints.accountSite + "/language/setlanguage?lang=" + std::string(locale) + "&ret=" +
         endpoints.gameSiteRoot;
}

std::string SignUpAddress(const WebEndpoints& endpoints, std::string_view locale) {
  return endpoints.accountSite + "/sign/signup?language=" + std::string(locale) + "&site_code=kadrune-c";
}

}  // namespace kd

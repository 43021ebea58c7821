#include "shell/Endpoints.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(DefaultEndpoints, AreValidBaseAddressesWithTheSchemesOfEachService) {
  Endpoints e = DefaultEndpoints();
  for (const EndpointKey& key : kEndpointKeys) EXPECT_TRUE(IsValidBaseAddress(key.field(e))) << key.name;
  EXPECT_TRUE(e.versionService.starts_with("http://"));
  EXPECT_TRUE(e.web.launcherContent.starts_with("https://"));
  EXPECT_TRUE(e.web.portalGameSite.starts_with("http://"));
  EXPECT_TRUE(e.web.accountSite.starts_with("https://"));
  EXPECT_TRUE(e.web.gameSiteRoot.starts_with("https://"));
}

TEST(IsValidBaseAddress, AcceptsOnlySchemeHostAndPort) {
  for (const char* good : {"http://127.0.0.1:28931", "https://account.kardune.example", "http://a", "http://a-b.c:1",
                           "http://host:65535"}) {
    EXPECT_TRUE(IsValidBaseAddress(good)) << good;
  }
  for (const char* bad : {"", "127.0.0.1:80", "ftp://host", "http://", "https://", "http://host/",
                          "http://host/path", "http://host?x=1", "http://host#x", "http://user@host",
                          "http://host:0", "http://host:65536", "http://host:", "http://host:8a", "http://host:123456",
                          "http://ho st", "http://host\r\nX: y", "http://.host", "http://-host", "HTTP://host",
                          "http://host:80:81", "file://C:/x", "http://[::1]:80"}) {
    EXPECT_FALSE(IsValidBaseAddress(bad)) << bad;
  }
}

TEST(ApplyEndpointOverride, SetsTheNamedEndpointAndIgnoresUnknownKeysAndBadValues) {
  Endpoints e = DefaultEndpoints();
  const Endpoints defaults = e;
  EXPECT_TRUE(ApplyEndpointOverride(e, "VersionService", "http://127.0.0.1:1"));
  EXPECT_TRUE(ApplyEndpointOverride(e, "GameSiteRoot", "http://127.0.0.1:2"));
  EXPECT_FALSE(ApplyEndpointOverride(e, "AccountSite", "http://evil.example/path?"));
  EXPECT_FALSE(ApplyEndpointOverride(e, "versionservice", "http://127.0.0.1:3"));  // key names are exact
  EXPECT_FALSE(ApplyEndpointOverride(e, "Other", "http://127.0.0.1:4"));
  EXPECT_EQ(e.versionService, "http://127.0.0.1:1");
  EXPECT_EQ(e.web.gameSiteRoot, "http://127.0.0.1:2");
  EXPECT_EQ(e.web.accountSite, defaults.web.accountSite);
  EXPECT_EQ(e.web.launcherContent, defaults.web.launcherContent);
  EXPECT_EQ(e.web.portalGameSite, defaults.web.portalGameSite);
}

TEST(EndpointAddresses, AppendTheFixedPathsAndQueries) {
  const Endpoints e{"http://v.example",
                    {"https://c.example", "http://p.example:8080", "https://a.example", "https://www.example"}};
  EXPECT_EQ(VersionServiceAddress(e), "http://v.example/quorvane/client_version_check");
  EXPECT_EQ(BannerAddress(e.web, "lang=de"), "https://c.example/launcher/banner?lang=de");
  EXPECT_EQ(PortalLauncherAddress(e.web), "http://p.example:8080/game/Launcher.aspx?Lang=en");
  EXPECT_EQ(SetLanguageAddress(e.web, "tr-TR"), "https://a.example/language/setlanguage?lang=tr-TR&ret=https://www.example");
  EXPECT_EQ(SignUpAddress(e.web, "de-DE"), "https://a.example/sign/signup?language=de-DE&site_code=kadrune-c");
}

}  // namespace
}  // namespace kd

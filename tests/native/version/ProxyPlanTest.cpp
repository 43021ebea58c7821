// The proxy decision for the version service's address: the environment first, then the
// account's proxy script, its manual proxy and bypass list, then direct.
#include "version/ProxyPlan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ProxyRoutePrint.h"

namespace kd::version {

namespace {

using Environment = std::map<std::string, std::string>;

const ProxyRoute kDirect = ProxyRoute::Direct();
ProxyRoute Via(const char* host, uint16_t port) { return ProxyRoute::Via(host, port); }

InternetSettings Manual(const char* proxy, const char* bypass = "") { return {false, "", proxy, bypass}; }
InternetSettings Script(const char* url, const char* proxy = "") { return {false, url, proxy, ""}; }
InternetSettings AutoDetect(const char* proxy = "") { return {true, "", proxy, ""}; }

constexpr const char* kService = "http://kd-version.test/quorvane/client_version_check";

struct Case {
  const char* name;
  const char* url;
  Environment environment;
  SystemProxyView system;
  bool environmentDecides;
  std::vector<ProxyRoute> routes;
};

TEST(PlanProxyRoutes, FollowsTheEnvironmentThenTheAccountsSettings) {
  const Case cases[] = {
      // A proxy variable for the scheme, or for all schemes, leaves the proxy to the library.
      {"http_proxy", kService, {{"http_proxy", "http://p:1"}}, {Manual("m.corp:8080"), std::nullopt}, true, {}},
      {"HTTP_PROXY", kService, {{"HTTP_PROXY", "http://p:1"}}, {Manual("m.corp:8080"), std::nullopt}, true, {}},
      {"all_proxy", kService, {{"all_proxy", "http://p:1"}}, {Script("http://pac/"), std::nullopt}, true, {}},
      {"ALL_PROXY", kService, {{"ALL_PROXY", "http://p:1"}}, {}, true, {}},
      {"https_proxy for https", "https://svc.example/", {{"https_proxy", "http://p:1"}}, {}, true, {}},
      // Variables that name no proxy for this address leave the choice to the account.
      {"https_proxy for http", kService, {{"https_proxy", "http://p:1"}}, {Manual("m.corp:8080"), std::nullopt}, false,
       {Via("m.corp", 8080)}},
      {"empty http_proxy", kService, {{"http_proxy", ""}}, {Manual("m.corp:8080"), std::nullopt}, false, {Via("m.corp", 8080)}},
      {"no_proxy alone", kService, {{"no_proxy", "*"}}, {Manual("m.corp:8080"), std::nullopt}, false, {Via("m.corp", 8080)}},
      // The manual proxy, per scheme, and its bypass list.
      {"manual bare", kService, {}, {Manual("m.corp:8080"), std::nullopt}, false, {Via("m.corp", 8080)}},
      {"manual per scheme", kService, {}, {Manual("http=h.corp:1;https=s.corp:2"), std::nullopt}, false, {Via("h.corp", 1)}},
      {"manual for another scheme", kService, {}, {Manual("https=s.corp:2"), std::nullopt}, false, {kDirect}},
      {"bypassed by pattern", kService, {}, {Manual("m.corp:8080", "*.test;other"), std::nullopt}, false, {kDirect}},
      {"not bypassed", kService, {}, {Manual("m.corp:8080", "*.corp;<local>"), std::nullopt}, false, {Via("m.corp", 8080)}},
      {"bypassed as local", "http://localhost:28931/quorvane/client_version_check", {},
       {Manual("m.corp:8080", "<local>"), std::nullopt}, false, {kDirect}},
      // A proxy script's answer is taken whole, in order, before the manual proxy.
      {"script list", kService, {}, {Script("http://pac/", "m.corp:8080"), "PROXY a.corp:1; PROXY b.corp:2; DIRECT"},
       false, {Via("a.corp", 1), Via("b.corp", 2), kDirect}},
      {"auto-detect answer", kService, {}, {AutoDetect(), "a.corp:1;b.corp:2"}, false,
       {Via("a.corp", 1), Via("b.corp", 2)}},
      {"script says direct", kService, {}, {Script("http://pac/", "m.corp:8080"), "DIRECT"}, false, {kDirect}},
      // A script that failed or ran out of time, or said nothing usable: the manual proxy, else direct.
      {"script failed, manual", kService, {}, {Script("http://pac/", "m.corp:8080"), std::nullopt}, false,
       {Via("m.corp", 8080)}},
      {"auto-detect failed", kService, {}, {AutoDetect(), std::nullopt}, false, {kDirect}},
      {"script unusable", kService, {}, {Script("http://pac/"), "SOCKS s.corp:1080"}, false, {kDirect}},
      // An answer the settings did not ask for is not used.
      {"stray answer", kService, {}, {Manual(""), "PROXY a.corp:1"}, false, {kDirect}},
      {"nothing set", kService, {}, {}, false, {kDirect}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int systemAsked = 0;
    const ProxyPlan plan = PlanProxyRoutes(
        c.url,
        [&](const std::string& name) -> std::optional<std::string> {
          const auto found = c.environment.find(name);
          if (found == c.environment.end()) return std::nullopt;
          return found->second;
        },
        [&] {
          ++systemAsked;
          return c.system;
        });
    EXPECT_EQ(plan.environmentDecides, c.environmentDecides);
    EXPECT_EQ(plan.routes, c.routes);
    // The account's settings (and its script, which takes time) are only looked at when needed.
    EXPECT_EQ(systemAsked, c.environmentDecides ? 0 : 1);
  }
}

TEST(PlanProxyRoutes, AnAddressItCannotReadGoesDirectWithoutAskingTheSystem) {
  int systemAsked = 0;
  const ProxyPlan plan = PlanProxyRoutes(
      "kd-version.test/no-scheme", [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
      [&] {
        ++systemAsked;
        return SystemProxyView{Manual("m.corp:8080"), std::nullopt};
      });
  EXPECT_FALSE(plan.environmentDecides);
  EXPECT_EQ(plan.routes, std::vector<ProxyRoute>{kDirect});
  EXPECT_EQ(systemAsked, 0);
}

}  // namespace
}  // namespace kd::version

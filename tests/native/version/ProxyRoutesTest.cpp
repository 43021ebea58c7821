// Reading the account's proxy settings and a proxy script's answer into routes, and the bypass
// list: the forms Windows writes, the forms we refuse, and the bounds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "version/ProxyBypass.h"
#include "version/ProxyRoutes.h"
#include "version/UrlParts.h"

#include "ProxyRoutePrint.h"

namespace kd::version {

namespace {

const ProxyRoute kDirect = ProxyRoute::Direct();
ProxyRoute Via(const char* host, uint16_t port) { return ProxyRoute::Via(host, port); }

TEST(ManualProxyFor, TakesTheSchemesOwnEntryElseTheBareOne) {
  struct Case {
    const char* setting;
    const char* scheme;
    std::optional<ProxyRoute> route;
  };
  const Case cases[] = {
      {"proxy.corp:8080", "http", Via("proxy.corp", 8080)},
      {"proxy.corp:8080", "https", Via("proxy.corp", 8080)},  // a bare entry serves every scheme
      {"http=a.corp:1;https=b.corp:2", "http", Via("a.corp", 1)},
      {"http=a.corp:1;https=b.corp:2", "https", Via("b.corp", 2)},
      {"https=b.corp:2;ftp=c.corp:3", "http", std::nullopt},  // no entry for http: no proxy
      {"HTTP=A.Corp:1", "http", Via("a.corp", 1)},            // names without regard to case
      {"http=a.corp:1 https=b.corp:2", "https", Via("b.corp", 2)},  // blanks separate too
      {" ; http=a.corp:1 ; ", "http", Via("a.corp", 1)},
      {"bare.corp:9;http=own.corp:1", "http", Via("own.corp", 1)},  // the scheme's own wins
      {"bare.corp:9;https=own.corp:1", "http", Via("bare.corp", 9)},
      {"proxy.corp", "http", Via("proxy.corp", 80)},  // no port: 80
      {"http://proxy.corp:3128/", "http", Via("proxy.corp", 3128)},
      {"http=http://proxy.corp:3128", "http", Via("proxy.corp", 3128)},
      {"[fd00::1]:8080", "http", Via("fd00::1", 8080)},
      {"10.0.0.1:8080", "http", Via("10.0.0.1", 8080)},
      // Refused: nothing is guessed from a malformed entry.
      {"", "http", std::nullopt},
      {"proxy.corp:0", "http", std::nullopt},
      {"proxy.corp:65536", "http", std::nullopt},
      {"proxy.corp:80x", "http", std::nullopt},
      {"proxy.corp:", "http", std::nullopt},
      {"https://proxy.corp:443", "http", std::nullopt},  // an HTTPS proxy is not a plain HTTP proxy
      {"socks=s.corp:1080", "http", std::nullopt},
      {"pro%78y.corp:8080", "http", std::nullopt},
      {"[fd00::1:8080", "http", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ManualProxyFor(c.setting, c.scheme), c.route) << c.setting << " / " << c.scheme;
}

TEST(ManualProxyFor, RefusesASettingPastItsBoundWhole) {
  std::string setting = "http=a.corp:1";
  EXPECT_TRUE(ManualProxyFor(setting, "http").has_value());
  setting += std::string(kMaxProxyListBytes, ' ');
  EXPECT_FALSE(ManualProxyFor(setting, "http").has_value());
  // A host name longer than DNS allows is not a host.
  EXPECT_FALSE(ManualProxyFor(std::string(kMaxHostBytes + 1, 'a') + ":80", "http").has_value());
  EXPECT_TRUE(ManualProxyFor(std::string(kMaxHostBytes, 'a') + ":80", "http").has_value());
}

TEST(ParseProxyAnswer, KeepsTheScriptsOrderAndDropsWhatCannotBeUsed) {
  struct Case {
    const char* answer;
    std::vector<ProxyRoute> routes;
  };
  const Case cases[] = {
      {"PROXY a.corp:1; PROXY b.corp:2; DIRECT", {Via("a.corp", 1), Via("b.corp", 2), kDirect}},
      {"DIRECT", {kDirect}},
      {"DIRECT; PROXY a.corp:1", {kDirect, Via("a.corp", 1)}},
      {"proxy a.corp:1;direct", {Via("a.corp", 1), kDirect}},
      {"HTTP a.corp:1", {Via("a.corp", 1)}},
      {"PROXY   a.corp:1  ;  ;DIRECT  ", {Via("a.corp", 1), kDirect}},
      // WinHTTP's form of an answer: servers only.
      {"a.corp:1;b.corp:2", {Via("a.corp", 1), Via("b.corp", 2)}},
      {"127.0.0.1:3128", {Via("127.0.0.1", 3128)}},
      // SOCKS and HTTPS proxies are not ours to use; malformed entries are skipped.
      {"SOCKS s.corp:1080; PROXY a.corp:1", {Via("a.corp", 1)}},
      {"SOCKS5 s.corp:1080; HTTPS h.corp:443; DIRECT", {kDirect}},
      {"PROXY a.corp:99999; PROXY b.corp:2", {Via("b.corp", 2)}},
      {"PROXY; DIRECT", {kDirect}},
      {"DIRECT extra", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseProxyAnswer(c.answer), c.routes) << c.answer;
}

TEST(ParseProxyAnswer, IsBoundedInLengthAndCount) {
  std::string many;
  for (int i = 1; i <= 20; ++i) many += "PROXY p" + std::to_string(i) + ".corp:" + std::to_string(i) + "; ";
  const std::vector<ProxyRoute> routes = ParseProxyAnswer(many);
  ASSERT_EQ(routes.size(), kMaxRoutes);
  EXPECT_EQ(routes.front(), Via("p1.corp", 1));
  EXPECT_EQ(routes.back(), Via("p8.corp", 8));

  const std::string longAnswer = "PROXY a.corp:1;" + std::string(kMaxProxyListBytes, ' ');
  EXPECT_TRUE(ParseProxyAnswer(longAnswer).empty());
}

TEST(BypassesProxy, MatchesPatternsLocalNamesAndPorts) {
  struct Case {
    const char* list;
    const char* host;
    uint16_t port;
    bool bypass;
  };
  const Case cases[] = {
      {"<local>", "intranet", 80, true},
      {"<local>", "kd-version.test", 80, false},
      {"<LOCAL>", "intranet", 80, true},
      {"*.corp.example", "svc.corp.example", 80, true},
      {"*.corp.example", "corp.example", 80, false},
      {"*.CORP.example", "Svc.corp.EXAMPLE", 80, true},  // without regard to case
      {"svc*", "svc-eu.example", 80, true},
      {"*eu*", "svc-eu.example", 80, true},
      {"10.*", "10.1.2.3", 80, true},
      {"10.*", "110.1.2.3", 80, false},
      {"a.example;b.example", "b.example", 80, true},
      {"a.example b.example\tc.example", "c.example", 80, true},  // blanks separate too
      {";;a.example;;", "a.example", 80, true},
      {"a.example", "a.example.evil", 80, false},  // the whole host, not a prefix
      {"*.example:8080", "svc.example", 8080, true},
      {"*.example:8080", "svc.example", 80, false},
      {"svc.example:*", "svc.example", 1234, true},
      {"[fd00::1]", "fd00::1", 80, true},
      {"[fd00::1]:8080", "fd00::1", 8080, true},
      {"", "intranet", 80, false},
      {"*", "anything.example", 80, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BypassesProxy(c.list, c.host, c.port), c.bypass) << c.list << " / " << c.host << ":" << c.port;
}

TEST(BypassesProxy, ReadsOnlyWholePatternsWithinItsBounds) {
  // A list past its length bound is read up to its last whole pattern inside the bound.
  // (Long patterns keep the count under its own bound.)
  std::string list;
  const std::string filler = std::string(40, 'x') + ".example;";
  while (list.size() + filler.size() <= kMaxBypassListBytes - 20) list += filler;
  EXPECT_TRUE(BypassesProxy(list + "inside.example;" + std::string(64, 'y'), "inside.example", 80));
  list += std::string(30, 'z') + ";outside.example";
  EXPECT_FALSE(BypassesProxy(list, "outside.example", 80));

  // Patterns past the count bound are not looked at.
  std::string counted;
  for (std::size_t i = 0; i < kMaxBypassPatterns; ++i) counted += "n;";
  EXPECT_FALSE(BypassesProxy(counted + "late.example", "late.example", 80));
  EXPECT_TRUE(BypassesProxy(counted.substr(2) + "late.example", "late.example", 80));
}

TEST(WildcardMatch, BacktracksAcrossStars) {
  EXPECT_TRUE(WildcardMatch("*a*b", "xaxxab"));
  EXPECT_TRUE(WildcardMatch("a*b*c", "abbbc"));
  EXPECT_FALSE(WildcardMatch("a*b*c", "abbb"));
  EXPECT_TRUE(WildcardMatch("**", ""));
  EXPECT_FALSE(WildcardMatch("", "a"));
  // Many stars against a long near-miss end in a definite answer.
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*b", std::string(kMaxHostBytes, 'a')));
}

TEST(SplitUrl, ReadsSchemeHostAndPort) {
  struct Case {
    const char* url;
    std::optional<UrlParts> parts;
  };
  const Case cases[] = {
      {"http://kd-version.test/quorvane/client_version_check", UrlParts{"http", "kd-version.test", 80}},
      {"HTTP://KD-Version.Test:8080", UrlParts{"http", "kd-version.test", 8080}},
      {"https://svc.example/x?y#z", UrlParts{"https", "svc.example", 443}},
      {"http://user:pw@svc.example:81/", UrlParts{"http", "svc.example", 81}},
      {"http://[::1]:28931/", UrlParts{"http", "::1", 28931}},
      {"http://svc.example?x=http://other/", UrlParts{"http", "svc.example", 80}},
      {"ftp://svc.example/", std::nullopt},
      {"svc.example/path", std::nullopt},
      {"http:///path", std::nullopt},
      {"http://svc.example:0/", std::nullopt},
      {"http://svc.example:/", std::nullopt},
      {"http://[::1/", std::nullopt},
      {"http://bad host/", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<UrlParts> parts = SplitUrl(c.url);
    ASSERT_EQ(parts.has_value(), c.parts.has_value()) << c.url;
    if (!parts) continue;
    EXPECT_EQ(parts->scheme, c.parts->scheme) << c.url;
    EXPECT_EQ(parts->host, c.parts->host) << c.url;
    EXPECT_EQ(parts->port, c.parts->port) << c.url;
  }
  EXPECT_FALSE(SplitUrl("http://a.example/" + std::string(kMaxUrlBytes, 'x')).has_value());
}

TEST(ProxyRoute, NamesTheProxyAsTheTransferLibraryTakesIt) {
  EXPECT_EQ(Via("proxy.corp", 8080).ProxyAddress(), "http://proxy.corp:8080");
  EXPECT_EQ(Via("fd00::1", 3128).ProxyAddress(), "http://[fd00::1]:3128");
}

}  // namespace
}  // namespace kd::version

// WinHTTP is in the process only while the proxy lookup uses it: loaded by the first use, freed
// by the last, and gone again once a check has looked for a proxy. (An account with a proxy
// script keeps the script host, and with it WinHTTP: an abandoned evaluation may still be in it.)
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ConnectionSettings.h"
#include "version/VersionService.h"
#include "version/win/VersionTransfer.h"
#include "version/win/WinHttpFunctions.h"

namespace kdtest {
namespace {

constexpr char kCheckPath[] = "/quorvane/client_version_check";

bool WinHttpLoaded() { return GetModuleHandleW(L"winhttp.dll") != nullptr; }

TEST(WinHttpUse, TheFirstUseLoadsTheLibraryAndTheLastOneFreesIt) {
  ASSERT_FALSE(WinHttpLoaded());
  EXPECT_EQ(kd::version::WinHttp(), nullptr);
  {
    const kd::version::WinHttpUse outer;
    ASSERT_NE(outer.Api(), nullptr);
    EXPECT_TRUE(WinHttpLoaded());
    {
      const kd::version::WinHttpUse inner;
      EXPECT_EQ(inner.Api(), outer.Api());
    }
    EXPECT_TRUE(WinHttpLoaded());
    EXPECT_EQ(kd::version::WinHttp(), outer.Api());
  }
  EXPECT_FALSE(WinHttpLoaded());
  EXPECT_EQ(kd::version::WinHttp(), nullptr);
  // Loaded again for a use after that, working.
  const kd::version::WinHttpUse again;
  ASSERT_NE(again.Api(), nullptr);
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
  EXPECT_TRUE(again.Api()->GetIEProxyConfigForCurrentUser(&config));
  for (LPWSTR text : {config.lpszAutoConfigUrl, config.lpszProxy, config.lpszProxyBypass})
    if (text) GlobalFree(text);
}

// The account as Wine sets it up: auto-detect on, and no proxy script to be found.
TEST(WinHttpUse, ACheckThatLookedForAProxyLeavesNoWinHttpBehind) {
  std::vector<std::unique_ptr<ScopedEnvironmentVariable>> cleared;
  for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"})
    cleared.push_back(std::make_unique<ScopedEnvironmentVariable>(name, nullptr));
  const VersionService service;
  ASSERT_TRUE(service.Running());
  const ScopedConnectionSettings autoDetect(ConnectionSettings{"", "", "", true});
  ASSERT_TRUE(autoDetect.Written());
  ASSERT_FALSE(WinHttpLoaded());

  const kd::version::TransferResult result = kd::version::PostVersionRequest(
      service.BaseAddress() + kCheckPath, "service_code=kd_classic&client_version=2308.01");

  EXPECT_EQ(result.code, CURLE_OK);
  EXPECT_EQ(service.CheckRequests().size(), 1u);
  // Neither WinHTTP nor what it loaded for itself (the script host, COM's automation library).
  EXPECT_FALSE(WinHttpLoaded());
  EXPECT_EQ(GetModuleHandleW(L"jsproxy.dll"), nullptr);
}

}  // namespace
}  // namespace kdtest

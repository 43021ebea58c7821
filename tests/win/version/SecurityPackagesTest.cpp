// The transfer library sets up the system's security packages (secur32 and every package it
// loads) only for a transfer that needs them: a plain HTTP check leaves them out of the process;
// a proxy that asks for Windows authentication and a TLS connection load them on their first
// use, and they go again with the library's clean-up.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ConnectionSettings.h"
#include "version/ProxyStandin.h"
#include "version/VersionService.h"
#include "version/win/CurlHandles.h"
#include "version/win/VersionTransfer.h"

namespace kdtest {
namespace {

constexpr char kServiceHost[] = "kd-version.test";
constexpr char kCheckPath[] = "/quorvane/client_version_check";
constexpr char kBody[] = "service_code=kd_classic&client_version=2308.01";

bool SecurityPackagesLoaded() { return GetModuleHandleW(L"secur32.dll") != nullptr; }

class SecurityPackages : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service_.Running());
    // Only the account's settings below choose the route.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"})
      cleared_.push_back(std::make_unique<ScopedEnvironmentVariable>(name, nullptr));
    ASSERT_FALSE(SecurityPackagesLoaded()) << "loaded before any transfer: the test would show nothing";
  }

  VersionService service_;
  std::vector<std::unique_ptr<ScopedEnvironmentVariable>> cleared_;
};

TEST_F(SecurityPackages, APlainHttpCheckNeverLoadsThem) {
  const ScopedConnectionSettings direct(ConnectionSettings{});
  ASSERT_TRUE(direct.Written());
  // Held around the transfer, so that what it loaded would still be there to see.
  const kd::ScopedCurlGlobal global;
  ASSERT_TRUE(global.Ok());
  EXPECT_FALSE(SecurityPackagesLoaded());

  const kd::version::TransferResult result = kd::version::PostVersionRequest(service_.BaseAddress() + kCheckPath, kBody);

  EXPECT_EQ(result.code, CURLE_OK);
  EXPECT_EQ(service_.CheckRequests().size(), 1u);
  EXPECT_FALSE(SecurityPackagesLoaded());
}

TEST_F(SecurityPackages, AProxyAskingForWindowsAuthenticationLoadsThemOnFirstUse) {
  const ProxyStandin proxy({{kServiceHost, service_.Port()}}, "--auth ntlm");
  ASSERT_TRUE(proxy.Running());
  const ScopedConnectionSettings manual(ConnectionSettings{"127.0.0.1:" + std::to_string(proxy.Port()), "", "", false});
  ASSERT_TRUE(manual.Written());
  {
    const kd::ScopedCurlGlobal global;
    ASSERT_TRUE(global.Ok());
    EXPECT_FALSE(SecurityPackagesLoaded());

    const kd::version::TransferResult result =
        kd::version::PostVersionRequest(std::string("http://") + kServiceHost + kCheckPath, kBody);

    // The proxy's challenge reached the library, which asked the system's packages for an answer.
    // (Without a credential helper in this Wine, no package can give one: the proxy refuses.)
    EXPECT_TRUE(SecurityPackagesLoaded());
    EXPECT_EQ(result.code, CURLE_OK);
    const std::vector<StandinRecord> records = proxy.Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().at("status"), "407");
    EXPECT_TRUE(service_.CheckRequests().empty());
  }
  EXPECT_FALSE(SecurityPackagesLoaded()) << "still loaded after the library's clean-up";
}

TEST_F(SecurityPackages, ATlsConnectionLoadsThemOnFirstUse) {
  const ScopedConnectionSettings direct(ConnectionSettings{});
  ASSERT_TRUE(direct.Written());
  {
    const kd::ScopedCurlGlobal global;
    ASSERT_TRUE(global.Ok());
    EXPECT_FALSE(SecurityPackagesLoaded());

    // The stand-in speaks plain HTTP: the handshake begins (through the packages) and fails.
    const std::string address = "https://127.0.0.1:" + std::to_string(service_.Port()) + kCheckPath;
    const kd::version::TransferResult result = kd::version::PostVersionRequest(address, kBody);

    EXPECT_TRUE(SecurityPackagesLoaded());
    EXPECT_NE(result.code, CURLE_OK);
    EXPECT_NE(result.code, CURLE_FAILED_INIT);
    EXPECT_TRUE(service_.CheckRequests().empty());
  }
  EXPECT_FALSE(SecurityPackagesLoaded()) << "still loaded after the library's clean-up";
}

}  // namespace
}  // namespace kdtest

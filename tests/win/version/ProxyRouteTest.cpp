// The whole launcher's version check on networks with a proxy: the account's settings in the
// registry value WinHTTP reads, proxy scripts served by the stand-in service, a proxy variable
// in the environment. In the proxied cases the service's host name resolves nowhere but in the
// stand-in proxy, so a request that went direct cannot pass by accident; the proxy's records
// show which way each request went.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ConnectionSettings.h"
#include "support/LauncherProcess.h"
#include "support/ProcessWindows.h"
#include "support/TestInstall.h"
#include "version/ProxyStandin.h"
#include "version/VersionService.h"

namespace kdtest {
namespace {

constexpr char kServiceHost[] = "kd-version.test";
constexpr char kCheckPath[] = "/quorvane/client_version_check";

enum class Route { kProxy, kDirect, kNowhere };

struct ProxyCase {
  std::string name;
  ConnectionSettings settings;
  std::string serviceAddress;  // the VersionService endpoint
  std::string script;          // served as /proxy.pac; empty: none
  std::string httpProxy;       // the http_proxy variable; empty: unset
  Route route;
  std::string errorText;  // the transfer error of message 130; empty: the main window opens
};

// The version checks the proxy passed on or refused.
std::vector<StandinRecord> CheckRecords(const ProxyStandin& proxy) {
  std::vector<StandinRecord> checks;
  for (StandinRecord& r : proxy.Records()) {
    const std::string& url = r["url"];
    if (url.size() >= sizeof(kCheckPath) - 1 && url.compare(url.size() - (sizeof(kCheckPath) - 1), std::string::npos,
                                                            kCheckPath) == 0)
      checks.push_back(std::move(r));
  }
  return checks;
}

// A port of 127.0.0.1 that takes connections (the system's backlog does) but never answers.
class SilentListener {
public:
  SilentListener() {
    WSADATA data{};
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (!started_) return;
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    if (socket_ != INVALID_SOCKET && bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        listen(socket_, 8) == 0 && getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~SilentListener() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    if (started_) WSACleanup();
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int Port() const { return port_; }

private:
  bool started_ = false;
  SOCKET socket_ = INVALID_SOCKET;
  int port_ = 0;
};

class ProxyRoutes : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    service_ = new VersionService();
    proxy_ = new ProxyStandin({{kServiceHost, service_->Port()}});
  }
  static void TearDownTestSuite() {
    delete proxy_;
    delete service_;
    proxy_ = nullptr;
    service_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(service_->Running());
    ASSERT_TRUE(proxy_->Running());
    // Nothing of the machine's own environment may choose the route (Windows reads these
    // names without regard to case).
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"})
      cleared_.push_back(std::make_unique<ScopedEnvironmentVariable>(name, nullptr));
  }

  std::string Local(int port) const { return "127.0.0.1:" + std::to_string(port); }
  std::string ServiceBase() const { return service_->BaseAddress(); }

  LauncherRunResult RunWithVersionService(const std::string& address) {
    const std::string base = ServiceBase();
    install_.Write("Endpoints.cfg", "[Endpoints]\r\nVersionService=" + address + "\r\nLauncherContent=" + base +
                                        "\r\nPortalGameSite=" + base + "\r\nAccountSite=" + base +
                                        "\r\nGameSiteRoot=" + base + "\r\n");
    LauncherStart start;
    start.exe = install_.Launcher();
    start.workingDirectory = work_.Path();
    return RunLauncher(start);
  }

  std::string ConnectFailureText(const std::string& errorText) const {
    return "Can not connect to the server. Please try again or visit " + ServiceBase() +
           "/language/setlanguage?lang=en-US&ret=" + ServiceBase() + "\nError Code = " + errorText;
  }

  static inline VersionService* service_ = nullptr;
  static inline ProxyStandin* proxy_ = nullptr;
  std::vector<std::unique_ptr<ScopedEnvironmentVariable>> cleared_;
  TestInstall install_{KD_DIST_DIR};
  TempFolder work_{"work"};
};

TEST_F(ProxyRoutes, TheCheckGoesWhereTheAccountsSettingsSendIt) {
  const int dead = ClosedLocalPort();
  ASSERT_GT(dead, 0);
  const SilentListener silent;
  ASSERT_GT(silent.Port(), 0);
  const std::string live = Local(proxy_->Port());
  const std::string proxied = std::string("http://") + kServiceHost;
  const std::string direct = ServiceBase();
  const std::string scriptAddress = ServiceBase() + "/proxy.pac";
  const auto script = [](const std::string& answer) {
    return "function FindProxyForURL(url, host) { return \"" + answer + "\"; }";
  };

  const ProxyCase cases[] = {
      {"manual proxy per scheme", {"http=" + live + ";https=" + Local(dead), "", "", false}, proxied, "", "",
       Route::kProxy, ""},
      {"proxy script", {"", "", scriptAddress, false}, proxied, script("PROXY " + live), "", Route::kProxy, ""},
      {"script: a dead proxy, then the next", {"", "", scriptAddress, false}, proxied,
       script("PROXY " + Local(dead) + "; PROXY " + live + "; DIRECT"), "", Route::kProxy, ""},
      // Were the script not run, the manual proxy would take the request (and refuse 127.0.0.1);
      // were only its first entry taken, the dead proxy would end the check.
      {"script: a dead proxy, then DIRECT", {live, "", scriptAddress, false}, direct,
       script("PROXY " + Local(dead) + "; DIRECT"), "", Route::kDirect, ""},
      // A script that does not arrive within its share of the budget: direct, in time for the check.
      {"script server never answers", {"", "", "http://" + Local(silent.Port()) + "/proxy.pac", false}, direct, "", "",
       Route::kDirect, ""},
      {"bypassed as a local name", {live, "<local>", "", false}, "http://localhost:" + std::to_string(service_->Port()),
       "", "", Route::kDirect, ""},
      {"environment over the account", {Local(dead), "", "", false}, proxied, "", "http://" + live, Route::kProxy, ""},
      // No way around a proxy the player set: the check fails as an unreachable service does.
      {"dead manual proxy", {Local(dead), "", "", false}, proxied, "", "", Route::kNowhere,
       "Couldn't connect to server"},
      {"no proxy set", {}, direct, "", "", Route::kDirect, ""},
      {"auto-detect finds no script", {"", "", "", true}, direct, "", "", Route::kDirect, ""},
  };
  for (const ProxyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedConnectionSettings settings(c.settings);
    ASSERT_TRUE(settings.Written());
    service_->PutFile("proxy.pac", c.script);
    const ScopedEnvironmentVariable httpProxy("http_proxy", c.httpProxy.empty() ? nullptr : c.httpProxy.c_str());
    const size_t proxiedBefore = CheckRecords(*proxy_).size();
    const size_t servedBefore = service_->CheckRequests().size();

    const LauncherRunResult run = RunWithVersionService(c.serviceAddress);

    ASSERT_TRUE(run.Ended());
    if (c.errorText.empty()) {
      EXPECT_TRUE(run.sawMainWindow);
      for (const SeenMessage& m : run.messages) ADD_FAILURE() << "unexpected message: " << m.dialog.MessageText();
    } else {
      ASSERT_EQ(run.messages.size(), 1u);
      EXPECT_EQ(run.messages[0].dialog.MessageText(), ConnectFailureText(c.errorText));
      // The launcher's start-up plus the check's budget, with room for a loaded machine.
      EXPECT_LT(run.messages[0].afterMs, 9000u);
    }
    const std::vector<StandinRecord> records = CheckRecords(*proxy_);
    const std::vector<StandinRecord> viaProxy(records.begin() + static_cast<std::ptrdiff_t>(proxiedBefore),
                                              records.end());
    const size_t served = service_->CheckRequests().size() - servedBefore;
    switch (c.route) {
      case Route::kProxy:
        ASSERT_EQ(viaProxy.size(), 1u);
        EXPECT_EQ(viaProxy[0].at("method"), "POST");
        EXPECT_EQ(viaProxy[0].at("host"), kServiceHost);
        EXPECT_EQ(viaProxy[0].at("status"), "200");
        EXPECT_EQ(served, 1u);
        break;
      case Route::kDirect:
        EXPECT_TRUE(viaProxy.empty());
        EXPECT_EQ(served, 1u);
        break;
      case Route::kNowhere:
        EXPECT_TRUE(viaProxy.empty());
        EXPECT_EQ(served, 0u);
        break;
    }
  }
}

}  // namespace
}  // namespace kdtest

// What finding the way to the version service costs under Wine, for the account settings a
// player may have: none, a manual proxy, auto-detection with no WPAD server on the network,
// and a proxy script served locally. The launcher looks the proxy up once per run, so every
// sample is a fresh process (cold: WinHTTP and the script host are loaded on first use):
//
//   bench_proxy_lookup.exe [RUNS]        (default 15 per setting; medians)
//
// Each child measures the lookup (ProxyPlanFor) and then the whole exchange (PostVersionRequest,
// which finds the lookup kept) against the stand-in service, through the stand-in proxy for the
// manual setting. The times are reported, not judged.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Median.h"
#include "support/ConnectionSettings.h"
#include "version/ProxyStandin.h"
#include "version/VersionRequest.h"
#include "version/VersionService.h"
#include "version/win/SystemProxy.h"
#include "version/win/VersionTransfer.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Child: one cold lookup and exchange; writes "lookupMs checkMs curlCode routes".
int MeasureOnce(const std::string& url, const std::string& outFile) {
  const Clock::time_point start = Clock::now();
  const kd::version::ProxyPlan plan = kd::version::ProxyPlanFor(url, start + std::chrono::seconds(3));
  const double lookupMs = MsSince(start);
  const kd::version::TransferResult transfer = kd::version::PostVersionRequest(url, kd::version::FormatRequestBody());
  const double checkMs = MsSince(start);
  std::ofstream(outFile) << lookupMs << ' ' << checkMs << ' ' << static_cast<int>(transfer.code) << ' '
                         << (plan.environmentDecides ? 0 : plan.routes.size()) << '\n';
  return 0;
}

struct Sample {
  double lookupMs = -1;
  double checkMs = -1;
  int code = -1;
};

Sample RunChild(const std::string& url) {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string out = std::string(temp) + "kd-proxy-bench-" + std::to_string(GetCurrentProcessId()) + ".txt";
  DeleteFileA(out.c_str());
  std::string line = "\"" + std::string(exe) + "\" --child " + url + " " + out;
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  Sample sample;
  if (!CreateProcessA(exe, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return sample;
  WaitForSingleObject(pi.hProcess, 30000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::ifstream in(out);
  int routes = 0;
  in >> sample.lookupMs >> sample.checkMs >> sample.code >> routes;
  DeleteFileA(out.c_str());
  return sample;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--child") return MeasureOnce(argv[2], argv[3]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  // The machine's own proxy variables would take the choice away from the account's settings.
  const kdtest::ScopedEnvironmentVariable http("http_proxy", nullptr);
  const kdtest::ScopedEnvironmentVariable all("all_proxy", nullptr);
  kdtest::VersionService service;
  kdtest::ProxyStandin proxy({{"kd-version.test", service.Port()}});
  if (!service.Running() || !proxy.Running()) {
    std::printf("the stand-ins did not start\n");
    return 1;
  }
  const std::string direct = service.BaseAddress() + "/quorvane/client_version_check";
  const std::string proxied = "http://kd-version.test/quorvane/client_version_check";
  service.PutFile("proxy.pac", "function FindProxyForURL(url, host) { return \"DIRECT\"; }");

  struct Setting {
    const char* name;
    kdtest::ConnectionSettings settings;
    std::string url;
  };
  const Setting settings[] = {
      {"no proxy set", {}, direct},
      {"manual proxy", {"127.0.0.1:" + std::to_string(proxy.Port()), "", "", false}, proxied},
      {"auto-detect, no WPAD", {"", "", "", true}, direct},
      {"proxy script (local)", {"", "", service.BaseAddress() + "/proxy.pac", false}, direct},
  };
  std::printf("%-22s %12s %12s %8s   (medians of %d fresh processes)\n", "account setting", "lookup ms", "check ms",
              "failed", runs);
  for (const Setting& s : settings) {
    const kdtest::ScopedConnectionSettings written(s.settings);
    std::vector<double> lookups, checks;
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
      const Sample sample = RunChild(s.url);
      if (sample.code != 0 || sample.lookupMs < 0) {
        ++failed;
        continue;
      }
      lookups.push_back(sample.lookupMs);
      checks.push_back(sample.checkMs);
    }
    std::printf("%-22s %12.1f %12.1f %8d\n", s.name, kdbench::Median(lookups), kdbench::Median(checks), failed);
  }
  return 0;
}

#include "version/VersionService.h"

#include <winsock2.h>
#include <windows.h>

namespace kdtest {

VersionService::VersionService() : host_(KD_VERSIONSERVICE_EXE, KD_VERSIONSERVICE_RUNS, 900) {}

std::string VersionService::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(Port()); }

std::string VersionService::EndpointsCfg() const {
  std::string cfg = "[Endpoints]\r\n";
  for (const char* key : {"VersionService", "LauncherContent", "PortalGameSite", "AccountSite", "GameSiteRoot"})
    cfg += std::string(key) + "=" + BaseAddress() + "\r\n";
  return cfg;
}

void VersionService::SetScenario(const std::string& text) const { host_.SetScenario(text); }

std::vector<std::string> VersionService::Requests() const { return host_.Log(); }

// The tab after the target keeps entries for longer paths that merely start with this one out of
// the result.
std::vector<std::string> VersionService::CheckRequests() const {
  std::vector<std::string> checks;
  for (std::string& line : Requests())
    if (line.starts_with("POST\t/quorvane/client_version_check\t")) checks.push_back(std::move(line));
  return checks;
}

int ClosedLocalPort() {
  WSADATA data{};
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return 0;
  int port = 0;
  // Binding to port 0 lets the system choose a free loopback port, and getsockname reads it back.
  // After the socket closes, nothing listens on that port. Any failure returns 0, which callers
  // check for.
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s != INVALID_SOCKET) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      port = ntohs(address.sin_port);
    }
    closesocket(s);
  }
  WSACleanup();
  return port;
}

}  // namespace kdtest

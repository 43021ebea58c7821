#include "version/VersionService.h"

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "support/TestInstall.h"

namespace kdtest {
namespace {

std::atomic<int> g_runs{0};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

VersionService::VersionService()
    // Process ids are reused by a fresh Wine server; the tick count keeps run folders apart.
    : unixDir_(std::string(KD_VERSIONSERVICE_RUNS) + "/" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(GetTickCount64()) + "-" + std::to_string(g_runs++)),
      dir_(WindowsPathOf(unixDir_)) {
  std::string commandLine = "kd-versionservice --dir " + unixDir_ + " --lifetime 900";
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const std::string exe = WindowsPathOf(KD_VERSIONSERVICE_EXE);
  if (!CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
  // A host process has no Windows handles to give back.
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  const ULONGLONG deadline = GetTickCount64() + 15000;
  while (GetTickCount64() < deadline) {
    const std::string port = ReadWhole(dir_ + "\\port");
    if (!port.empty()) {
      port_ = std::atoi(port.c_str());
      return;
    }
    Sleep(20);
  }
}

VersionService::~VersionService() {
  if (!Running()) return;
  std::ofstream(dir_ + "\\stop") << "stop\n";
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (FileExists(dir_ + "\\port") && GetTickCount64() < deadline) Sleep(20);
  for (const char* name : {"\\requests.log", "\\scenario", "\\stop"}) DeleteFileA((dir_ + name).c_str());
  RemoveDirectoryA(dir_.c_str());
}

std::string VersionService::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string VersionService::EndpointsCfg() const {
  std::string cfg = "[Endpoints]\r\n";
  for (const char* key : {"VersionService", "LauncherContent", "PortalGameSite", "AccountSite", "GameSiteRoot"})
    cfg += std::string(key) + "=" + BaseAddress() + "\r\n";
  return cfg;
}

void VersionService::SetScenario(const std::string& text) const {
  std::ofstream(dir_ + "\\scenario", std::ios::binary) << text;
}

std::vector<std::string> VersionService::Requests() const {
  std::vector<std::string> lines;
  std::istringstream log(ReadWhole(dir_ + "\\requests.log"));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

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

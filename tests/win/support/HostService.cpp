/*
 * Starts the service program with a run folder of its own and waits for it to publish its port.
 * After that the test talks to it only through files in that folder. The destructor asks it to
 * stop and clears the folder.
 */
#include "support/HostService.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "support/TestInstall.h"

namespace kdtest {
namespace {

// Counts the services this process has started, keeping folders made in the same tick apart, e.g.
// "4242-90000-0" and "4242-90000-1".
std::atomic<int> g_runs{0};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

HostService::HostService(const std::string& unixExe, const std::string& runsDir, int lifetimeSeconds,
                         const std::string& extraArguments)
    // Process ids are reused by a fresh Wine server; the tick count keeps run folders apart.
    : unixDir_(runsDir + "/" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64()) + "-" +
               std::to_string(g_runs++)),
      dir_(WindowsPathOf(unixDir_)) {
  const std::string name = unixExe.substr(unixExe.find_last_of('/') + 1);
  // The service gets the Unix path, as a host process sees files; dir_, the Wine path of the same
  // folder, is what the test side uses.
  std::string commandLine = name + " --dir " + unixDir_ + " --lifetime " + std::to_string(lifetimeSeconds);
  if (!extraArguments.empty()) commandLine += " " + extraArguments;
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const std::string exe = WindowsPathOf(unixExe);
  if (!CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
  // A host process has no Windows handles to give back.
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  // Polls every 20 ms for up to 15 s; if "port" never appears, port_ stays 0, Running() is false
  // and the destructor does nothing.
  const ULONGLONG deadline = GetTickCount64() + 15000;
  while (GetTickCount64() < deadline) {
    const std::string port = ReadWhole(dir_ + "\\port");
    if (!port.empty()) {
      // atoi reads the leading number, so "8080\n" gives 8080.
      port_ = std::atoi(port.c_str());
      return;
    }
    Sleep(20);
  }
}

HostService::~HostService() {
  if (!Running()) return;
  std::ofstream(dir_ + "\\stop") << "stop\n";
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (FileExists(dir_ + "\\port") && GetTickCount64() < deadline) Sleep(20);
  for (const char* name : {"\\requests.log", "\\scenario", "\\stop", "\\proxy.pac"}) DeleteFileA((dir_ + name).c_str());
  RemoveDirectoryA(dir_.c_str());
}

void HostService::SetScenario(const std::string& text) const { PutFile("scenario", text); }

void HostService::PutFile(const std::string& name, const std::string& text) const {
  std::ofstream(dir_ + "\\" + name, std::ios::binary) << text;
}

std::vector<std::string> HostService::Log() const {
  std::vector<std::string> lines;
  std::istringstream log(ReadWhole(dir_ + "\\requests.log"));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

}  // namespace kdtest

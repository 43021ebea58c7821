#include "net/AuthStandin.h"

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

AuthStandin::AuthStandin()
    // Process ids are reused by a fresh Wine server; the tick count keeps run folders apart.
    : unixDir_(std::string(KD_AUTHSERVER_RUNS) + "/" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(GetTickCount64()) + "-" + std::to_string(g_runs++)),
      dir_(WindowsPathOf(unixDir_)) {
  std::string commandLine = "kd-authserver --dir " + unixDir_ + " --lifetime 600";
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const std::string exe = WindowsPathOf(KD_AUTHSERVER_EXE);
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

AuthStandin::~AuthStandin() {
  if (!Running()) return;
  std::ofstream(dir_ + "\\stop") << "stop\n";
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (FileExists(dir_ + "\\port") && GetTickCount64() < deadline) Sleep(20);
  for (const char* name : {"\\requests.log", "\\scenario", "\\stop"}) DeleteFileA((dir_ + name).c_str());
  RemoveDirectoryA(dir_.c_str());
}

void AuthStandin::SetScenario(const std::string& text) const {
  std::ofstream(dir_ + "\\scenario", std::ios::binary) << text;
}

std::vector<std::string> AuthStandin::Log() const {
  std::vector<std::string> lines;
  std::istringstream log(ReadWhole(dir_ + "\\requests.log"));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

bool AuthStandin::WaitForLog(const std::string& text, int timeoutMs) const {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  do {
    for (const std::string& line : Log())
      if (line.find(text) != std::string::npos) return true;
    Sleep(20);
  } while (GetTickCount64() < deadline);
  return false;
}

}  // namespace kdtest

#include "HostShell.h"

#include <atomic>
#include <vector>

namespace kdtest {
namespace {
std::atomic<int> g_counter{0};
}  // namespace

std::string WindowsPathOfHost(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string HostTempPath(const std::string& tag, const std::string& extension) {
  return "/tmp/kd-mainwin-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(GetTickCount64()) + "-" + std::to_string(g_counter++) + extension;
}

bool RunHostShell(const std::string& command, DWORD timeoutMs) {
  const std::string marker = HostTempPath("done", "");
  const std::string windowsMarker = WindowsPathOfHost(marker);
  // The marker is written whatever the command's outcome, so a failing command does not wait out
  // the time; its status is in the marker.
  std::string line = "sh -c \"" + command + "; echo $? > " + marker + "\"";
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA("Z:\\bin\\sh", buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    HANDLE file = CreateFileA(windowsMarker.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      char status[8] = {};
      DWORD read = 0;
      // The shell creates the file before it writes the status: wait for the digits.
      ReadFile(file, status, sizeof(status) - 1, &read, nullptr);
      CloseHandle(file);
      if (read > 0 && status[read - 1] == '\n') {
        DeleteFileA(windowsMarker.c_str());
        return status[0] == '0' && read == 2;
      }
    }
    if (GetTickCount64() >= deadline) return false;
    Sleep(5);
  }
}

}  // namespace kdtest

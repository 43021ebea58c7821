#include "shell/win/LaunchParameters.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

namespace kd {

std::optional<std::string> CurrentDirectoryA() {
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  if (needed == 0) return std::nullopt;
  std::vector<char> buffer(needed + 1);
  const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n == 0 || n >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), n);
}

int ReadMutexEnableIn(const std::string& workingDirectory) {
  std::string path = workingDirectory;
  path += "\\Connect.cfg";
  // The settings path lives in a 260-byte buffer. A longer working directory cannot name the
  // file: read it as missing, which keeps the single-instance checks on.
  if (path.size() >= MAX_PATH) return 1;
  return static_cast<int>(GetPrivateProfileIntA("MutexSetup", "MutexEnable", 1, path.c_str()));
}

std::string LauncherModulePath() {
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  // A name cut to fit the buffer is not the launcher's path: report none rather than a wrong one.
  if (n == 0 || n >= MAX_PATH) return {};
  return std::string(buffer, n);
}

InstallationPaths DeriveInstallation(const std::string& launcherPath) {
  InstallationPaths paths;
  paths.launcherPath = launcherPath;
  if (launcherPath.empty() || launcherPath.size() >= MAX_PATH) return paths;
  char folder[MAX_PATH] = {};
  launcherPath.copy(folder, MAX_PATH - 1);
  PathRemoveFileSpecA(folder);
  paths.launcherFolder = folder;
  if (!paths.launcherFolder.empty()) paths.enginePath = paths.launcherFolder + "\\Engine.exe";
  return paths;
}

}  // namespace kd

#include "shell/win/LaunchParameters.h"

#include <windows.h>

#include <vector>

#include "framework/PathRules.h"
#include "framework/TextConvert.h"

namespace kd {
std::optional<std::wstring> CurrentDirectory() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return std::nullopt;
  std::vector<wchar_t> buffer(needed + 1);
  const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n == 0 || n >= buffer.size()) return std::nullopt;
  return std::wstring(buffer.data(), n);
}

int ReadMutexEnableIn(const std::wstring& workingDirectory) {
  std::wstring path = workingDirectory;
  path += L"\\Connect.cfg";
  // The settings path lives in a 260-character buffer. A longer working directory cannot name
  // the file: read it as missing, which keeps the single-instance checks on.
  if (path.size() >= MAX_PATH) return 1;
  return static_cast<int>(GetPrivateProfileIntW(L"MutexSetup", L"MutexEnable", 1, path.c_str()));
}

std::wstring LauncherModulePath() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  // A name cut to fit the buffer is not the launcher's path: report none rather than a wrong one.
  if (n == 0 || n >= MAX_PATH) return {};
  return std::wstring(buffer, n);
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::string ExactAnsiPath(std::wstring_view path) {
  const std::optional<std::string> narrow = WideToNarrowExact(path, CP_ACP);
  if (!narrow || narrow->size() >= MAX_PATH) return {};
  return *narrow;
}

InstallationPaths DeriveInstallation(const std::string& launcherPath) {
  InstallationPaths paths;
  paths.launcherPath = launcherPath;
  if (launcherPath.empty() || launcherPath.size() >= MAX_PATH) return paths;
  char folder[MAX_PATH] = {};
  launcherPath.copy(folder, MAX_PATH - 1);
  if (!RemoveFileSpecA(folder)) return paths;
  paths.launcherFolder = folder;
  if (!paths.launcherFolder.empty()) paths.enginePath = paths.launcherFolder + "\\Engine.exe";
  return paths;
}

}  // namespace kd

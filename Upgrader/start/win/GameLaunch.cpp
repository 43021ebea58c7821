#include "start/win/GameLaunch.h"

#include <windows.h>

#include <vector>

#include "framework/ScopedHandle.h"
#include "start/GameCommandLine.h"

namespace kd {
namespace {

constexpr DWORD kGameCreationFlags = CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE;

bool CreateGame(const std::string& applicationName, const std::string& commandLine) {
  // The system may write into the command line it is given: a private, zero-ended copy.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  // The game gets the launcher's own start-up information (window and console settings).
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  PROCESS_INFORMATION created{};
  if (!CreateProcessA(applicationName.c_str(), line.data(), nullptr, nullptr, FALSE, kGameCreationFlags, nullptr,
                      nullptr, &startup, &created)) {
    return false;
  }
  ScopedHandle process(created.hProcess);
  ScopedHandle thread(created.hThread);
  return true;
}

// "<folder>\Engine_BE.exe"; empty when there is no folder.
std::string GameInFolder(const std::string& folder) {
  if (folder.empty()) return {};
  // A drive root keeps its backslash ("C:\").
  const bool separated = folder.back() == '\\' || folder.back() == '/';
  return folder + (separated ? "" : "\\") + std::string(kGameExecutable);
}

}  // namespace

bool LaunchGame(const std::string& commandLine, const std::string& launcherFolder) {
  if (!FitsCommandLine(commandLine)) return false;
  if (CreateGame(std::string(kGameExecutable), commandLine)) return true;
  const std::string game = GameInFolder(launcherFolder);
  if (game.empty()) return false;
  SetCurrentDirectoryA(launcherFolder.c_str());
  return CreateGame(game, commandLine);
}

}  // namespace kd

#include "start/win/GameLaunch.h"

#include <windows.h>

#include <vector>

#include "framework/ScopedHandle.h"
#include "start/GameCommandLine.h"

namespace kd {
namespace {

constexpr DWORD kGameCreationFlags = CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE;

bool CreateGame(const char* applicationName, std::vector<char>& commandLine) {
  // The game gets the launcher's own start-up information (window and console settings).
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  PROCESS_INFORMATION created{};
  if (!CreateProcessA(applicationName, commandLine.data(), nullptr, nullptr, FALSE, kGameCreationFlags, nullptr,
                      nullptr, &startup, &created)) {
    return false;
  }
  ScopedHandle process(created.hProcess);
  ScopedHandle thread(created.hThread);
  return true;
}

}  // namespace

bool LaunchGame(std::string_view firstArgument, const std::string& folder, const LaunchState& state) {
  const std::string line = GameCommandLine(firstArgument, state);
  if (!FitsCommandLine(line)) return false;
  const std::string executable(kGameExecutable);
  // The system may write into the command line it is given: a private, zero-ended copy.
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  if (CreateGame(executable.c_str(), buffer)) return true;
  SetCurrentDirectoryA(folder.c_str());
  std::vector<char> again(line.begin(), line.end());
  again.push_back('\0');
  return CreateGame(nullptr, again);
}

}  // namespace kd

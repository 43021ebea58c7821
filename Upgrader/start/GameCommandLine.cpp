/*
 * Assembles the game's command line from the launch state: the executable name, then the first
 * argument, then switches rebuilt from the launcher's own tokens.
 */
#include "start/GameCommandLine.h"

#include "start/CommandLine.h"

namespace kd {

std::string BuildGameArguments(const LaunchState& state) {
  std::string arguments = state.hxlSwitch == 1 ? " -hxl " : "";
  for (const std::string& token : state.tokens) {
    std::string_view rest = token;
    // rest keeps the stripped text, so "/HalcyraPP:/Server:7" gives both " -Passport /Server:7"
    // and " -ServerCode 7".
    if (rest.starts_with(kPassportPrefix)) {
      rest.remove_prefix(kPassportPrefix.size());
      arguments += " -Passport ";
      arguments += rest;
    }
    if (rest.starts_with(kServerPrefix)) {
      rest.remove_prefix(kServerPrefix.size());
      arguments += " -ServerCode ";
      arguments += rest;
    }
  }
  return arguments;
}

std::string FormatFirstArgument(std::string_view startSwitch, std::string_view launchArgs) {
  std::string first;
  first.reserve(startSwitch.size() + 1 + launchArgs.size());
  first += startSwitch;
  first += ' ';
  first += launchArgs;
  return first;
}

std::string GameCommandLine(std::string_view firstArgument, const LaunchState& state) {
  std::string line(kGameExecutable);
  line += firstArgument;
  line += BuildGameArguments(state);
  return line;
}

// The strict less-than leaves room for the terminating null.
bool FitsCommandLine(std::string_view commandLine) { return commandLine.size() < kMaxCommandLineChars; }

}  // namespace kd

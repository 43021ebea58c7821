#pragma once
// The command line the game "Engine_BE.exe" is started with:
//
//   "Engine_BE.exe" + first argument + [" -hxl "] + (" -Passport " p | " -ServerCode " s)...
//
// The first argument is the language switch, one blank and the launcher's argument tail. Every
// part is kept whole, however long: a line the system would refuse is caught by
// FitsCommandLine, never cut.
#include <cstddef>
#include <string>
#include <string_view>

#include "start/LaunchState.h"

namespace kd {

inline constexpr std::string_view kGameExecutable = "Engine_BE.exe";

// The most characters the system accepts for a new process's command line, its terminating
// null included.
inline constexpr std::size_t kMaxCommandLineChars = 32767;

// " -hxl " when the switch is set, then for each token in order: a "/HalcyraPP:" token gives
// " -Passport " and the text after the prefix, and that text (instead of the token) is then
// tested for "/Server:"; a "/Server:" token gives " -ServerCode " and the text after the prefix.
// Empty when there is none of these.
std::string BuildGameArguments(const LaunchState& state);

// The switch, one blank, then the argument tail unchanged (with no tail it ends in the blank).
std::string FormatFirstArgument(std::string_view startSwitch, std::string_view launchArgs);

// "Engine_BE.exe", the first argument, then BuildGameArguments.
std::string GameCommandLine(std::string_view firstArgument, const LaunchState& state);

// True when the system can take the line whole. Counted in bytes of the narrow form, which are
// never fewer than the UTF-16 characters the system converts it to.
bool FitsCommandLine(std::string_view commandLine);

}  // namespace kd

#pragma once
// Starting the game. The launcher neither waits for it nor watches it.
#include <string>
#include <string_view>

#include "start/LaunchState.h"

namespace kd {

// Starts "Engine_BE.exe" with the first argument and the arguments the launch state gives,
// from the current directory; when that fails, from `folder` (which becomes the current
// directory) by the system's search. True when a process was created. A command line the
// system cannot take whole is not cut: the launch fails.
bool LaunchGame(std::string_view firstArgument, const std::string& folder, const LaunchState& state);

}  // namespace kd

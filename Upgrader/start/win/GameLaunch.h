#pragma once
// Starting the game. The launcher neither waits for it nor watches it.
#include <string>

namespace kd {

// Starts "Engine_BE.exe" of the current directory with `commandLine`. When that fails, makes
// `launcherFolder` current and starts the "Engine_BE.exe" of that folder, named by its full
// path: the system never searches its own folders or PATH for the game (the launcher runs
// elevated, and a PATH folder may be writable by any user). True when a process was created.
// A command line the system cannot take whole is not cut: the launch fails.
bool LaunchGame(const std::string& commandLine, const std::string& launcherFolder);

}  // namespace kd

#pragma once
// System-facing helpers behind the launch parameters, usable without the application object.
#include <optional>
#include <string>

namespace kd {

// MutexEnable of [MutexSetup] in <workingDirectory>\Connect.cfg; 1 when missing.
int ReadMutexEnableIn(const std::string& workingDirectory);

// The working directory, or nothing when the system cannot give it.
std::optional<std::string> CurrentDirectoryA();

struct InstallationPaths {
  std::string launcherPath;
  std::string launcherFolder;
  std::string enginePath;
};
// Folder and engine path derived from the launcher's own path by the system's path rules.
InstallationPaths DeriveInstallation(const std::string& launcherPath);

// The launcher module's file name; empty when it does not fit the 260-byte path buffer.
std::string LauncherModulePath();

}  // namespace kd

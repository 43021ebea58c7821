#pragma once
// System-facing helpers behind the launch parameters, usable without the application object.
// Local paths are taken in UTF-16 from the system; a narrow form is used only when it names
// exactly the same file.
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// MutexEnable of [MutexSetup] in <workingDirectory>\Connect.cfg; 1 when missing.
int ReadMutexEnableIn(const std::wstring& workingDirectory);

// The working directory, or nothing when the system cannot give it.
std::optional<std::wstring> CurrentDirectory();

struct InstallationPaths {
  std::string launcherPath;
  std::string launcherFolder;
  std::string enginePath;
};
// Folder and engine path derived from the launcher's own path by the system's path rules.
InstallationPaths DeriveInstallation(const std::string& launcherPath);

// The launcher module's file name; empty when it does not fit the 260-unit path buffer.
std::wstring LauncherModulePath();

// The folder part of a full path (no trailing backslash); empty when there is none.
std::wstring FolderOf(const std::wstring& path);

// The path in the system's ANSI code page, or empty when the code page cannot carry it
// exactly (a character it lacks would be replaced and name another file) or it does not fit
// the 260-byte path buffer.
std::string ExactAnsiPath(std::wstring_view path);

}  // namespace kd

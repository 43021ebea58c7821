#pragma once
// Housekeeping on the player's machine. Every failure here is ignored by design.
#include <string>

namespace kd {

// Deletes eTracer.aes in the launcher's folder.
void DeleteTraceFile(const std::wstring& launcherFolder);
// Enters a program in both firewall authorised-application lists that exist.
void AuthorizeInFirewall(const std::string& path);
// Deletes the stale log and server files of the working directory.
void DeleteStaleFiles();

}  // namespace kd

#pragma once
// Reads the record lines our stand-ins write beside their executables: Engine_BE.log of the game
// stand-in and KarduneLauncher.log of the other launcher's (one record per run), hxcogame.log of
// the portal stand-in (one per call; support/PortalStandin.h). A record is one line, CR LF at its
// end, of space-separated key=value pairs with values percent-escaped UTF-8
// (standins/game/StartRecord.h writes them). The program stand-ins' keys: pid, cmdline (the
// whole command line as the program got it), cwd (its working directory) and, from the game,
// mutex (created, existed or failed). scripts/lib/records.sh reads the same lines for run.sh.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace kdtest {

inline constexpr char kGameLog[] = "Engine_BE.log";
inline constexpr char kOtherLauncherLog[] = "KarduneLauncher.log";

// Keys to values, unescaped (UTF-8).
using StandinRecord = std::map<std::string, std::string>;

// Every complete record in a log file, in the order written (missing file: none). A last line
// without its line end is still being written and does not count yet.
std::vector<StandinRecord> ReadStandinRecords(const std::string& path);

// Reads the log until it holds at least `count` records or the time runs out; returns what it has.
std::vector<StandinRecord> WaitForStandinRecords(const std::string& path, size_t count, DWORD timeoutMs);

// Writes Engine_BE.ini: how long the game stand-in runs before it closes on its own.
void WriteGameSettings(const std::string& path, unsigned runMilliseconds);

// UTF-16 -> UTF-8, for comparing with a recorded command line or folder.
std::string Utf8Of(const std::wstring& text);

}  // namespace kdtest

#pragma once
// Reads what the stand-in portal library recorded: one call per line, key=value pairs.
#include <map>
#include <string>
#include <vector>

namespace kdtest {

using LogEntry = std::map<std::string, std::string>;

// Every call recorded in the log file (missing file: none).
std::vector<LogEntry> ReadStandinLog(const std::string& path);
// The entries of one export, in order.
std::vector<LogEntry> CallsOf(const std::vector<LogEntry>& log, const std::string& exportName);

// Writes the stand-in's settings file: "Key=Value" lines under its section.
void WriteStandinSettings(const std::string& path, const std::map<std::string, std::string>& settings);

}  // namespace kdtest

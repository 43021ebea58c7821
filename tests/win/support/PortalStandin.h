#pragma once
// The portal stand-in (standins/hxcogame) as tests meet it: the settings file it answers from
// and the call log it writes, hxcogame.log beside itself, one record per call
// (support/StandinRecords.h).
#include <map>
#include <string>
#include <vector>

#include "support/StandinRecords.h"

namespace kdtest {

inline constexpr char kPortalLog[] = "hxcogame.log";
inline constexpr char kPortalSettings[] = "hxcogame.ini";

// Writes the stand-in's settings file: "Key=Value" lines under its section; keys not named
// keep their defaults.
void WritePortalSettings(const std::string& path, const std::map<std::string, std::string>& settings);

// The calls of one export, in order.
std::vector<StandinRecord> CallsOf(const std::vector<StandinRecord>& log, const std::string& exportName);

}  // namespace kdtest

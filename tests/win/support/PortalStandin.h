#pragma once
// The portal stand-in (standins/hxcogame) as tests meet it: the settings file it answers from
// and the call log it writes, hxcogame.log beside itself, one record per call
// (support/StandinRecords.h). Patch requests are read from that log into one shape, so a test
// states the whole request it expects in one comparison.
#include <iosfwd>
#include <map>
#include <optional>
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

// A patch request (HXCO_CallHXFunction with function code 0x8015) as the stand-in logs it:
// numbers in decimal, texts in UTF-8; a field the record lacks is empty (std::nullopt).
struct LoggedPatchRequest {
  std::optional<std::string> gameCode, patchAddress, directory, commandLine, firstOption, secondOption, thirdOption,
      shortText, fourthOption, longText, fifthOption;
  bool operator==(const LoggedPatchRequest&) const = default;
};
void PrintTo(const LoggedPatchRequest& request, std::ostream* os);

// Every patch request in a portal stand-in's log, in order (missing file: none).
std::vector<LoggedPatchRequest> PatchRequestsLogged(const std::string& logPath);

}  // namespace kdtest

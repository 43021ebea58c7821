#include "support/PortalStandin.h"

#include <fstream>
#include <ostream>

namespace kdtest {
namespace {

// A missing key gives std::nullopt, which never equals a string, so records lacking "export" or
// "code" are skipped by the callers.
std::optional<std::string> Field(const StandinRecord& record, const char* key) {
  const auto found = record.find(key);
  if (found == record.end()) return std::nullopt;
  return found->second;
}

}  // namespace

void WritePortalSettings(const std::string& path, const std::map<std::string, std::string>& settings) {
  // The file is truncated, so settings from an earlier write vanish; keys come out in map order,
  // each line ending in CRLF.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[hxcogame]\r\n";
  for (const auto& [key, value] : settings) out << key << "=" << value << "\r\n";
}

std::vector<StandinRecord> CallsOf(const std::vector<StandinRecord>& log, const std::string& exportName) {
  std::vector<StandinRecord> calls;
  for (const StandinRecord& record : log)
    if (Field(record, "export") == exportName) calls.push_back(record);
  return calls;
}

std::vector<LoggedPatchRequest> PatchRequestsLogged(const std::string& logPath) {
  std::vector<LoggedPatchRequest> requests;
  for (const StandinRecord& call : CallsOf(ReadStandinRecords(logPath), "HXCO_CallHXFunction")) {
    // The code is compared as text, so only the exact spelling "0x8015" counts.
    if (Field(call, "code") != "0x8015") continue;
    requests.push_back(LoggedPatchRequest{
        Field(call, "gameCode"), Field(call, "patchAddress"), Field(call, "directory"), Field(call, "commandLine"),
        Field(call, "firstOption"), Field(call, "secondOption"), Field(call, "thirdOption"), Field(call, "shortText"),
        Field(call, "fourthOption"), Field(call, "longText"), Field(call, "fifthOption")});
  }
  return requests;
}

void PrintTo(const LoggedPatchRequest& request, std::ostream* os) {
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"gameCode", &request.gameCode},         {"patchAddress", &request.patchAddress},
      {"directory", &request.directory},       {"commandLine", &request.commandLine},
      {"firstOption", &request.firstOption},   {"secondOption", &request.secondOption},
      {"thirdOption", &request.thirdOption},   {"shortText", &request.shortText},
      {"fourthOption", &request.fourthOption}, {"longText", &request.longText},
      {"fifthOption", &request.fifthOption}};
  *os << "{";
  for (const auto& [name, value] : fields) {
    *os << "\n  " << name << ": ";
    // A value longer than 200 characters prints as its first 200 followed by ..., so a
    // 32768-character address takes one short line.
    if (*value) {
      // A 32 KiB address would bury the rest.
      *os << '"' << (*value)->substr(0, 200) << ((*value)->size() > 200 ? "...\"" : "\"");
    } else {
      *os << "(not logged)";
    }
  }
  *os << "\n}";
}

}  // namespace kdtest

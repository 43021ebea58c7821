#include "support/PortalStandin.h"

#include <fstream>
#include <optional>

namespace kdtest {
namespace {

std::optional<std::string> Field(const StandinRecord& record, const char* key) {
  const auto found = record.find(key);
  if (found == record.end()) return std::nullopt;
  return found->second;
}

}  // namespace

void WritePortalSettings(const std::string& path, const std::map<std::string, std::string>& settings) {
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

}  // namespace kdtest

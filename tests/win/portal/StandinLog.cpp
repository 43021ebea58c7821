#include "StandinLog.h"

#include <fstream>
#include <sstream>

namespace kdtest {
namespace {

// Decodes each "%XX" as one hex byte, e.g. "a%20b" gives "a b". A '%' with fewer than two
// characters after it ("x%4") is kept literally.
std::string Unescape(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size()) {
      out.push_back(static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(value[i]);
    }
  }
  return out;
}

}  // namespace

std::vector<LogEntry> ReadStandinLog(const std::string& path) {
  std::vector<LogEntry> entries;
  // If the file cannot be opened, getline fails at once and an empty vector is returned.
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary mode, so CRLF line endings leave a '\r' that must be dropped by
    // hand.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    LogEntry entry;
    std::istringstream pairs(line);
    std::string pair;
    // Pairs are split on whitespace, so a value can hold a space only as "%20". Tokens without '='
    // are skipped, and a repeated key keeps its last value.
    while (pairs >> pair) {
      const size_t eq = pair.find('=');
      if (eq != std::string::npos) entry[pair.substr(0, eq)] = Unescape(pair.substr(eq + 1));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<LogEntry> CallsOf(const std::vector<LogEntry>& log, const std::string& exportName) {
  std::vector<LogEntry> out;
  for (const LogEntry& e : log)
    if (e.count("export") && e.at("export") == exportName) out.push_back(e);
  return out;
}

void WriteStandinSettings(const std::string& path, const std::map<std::string, std::string>& settings) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[hxcogame]\r\n";
  // std::map iterates in key order, so lines come out sorted by key; values are written unescaped.
  for (const auto& [key, value] : settings) out << key << "=" << value << "\r\n";
}

}  // namespace kdtest

#include "support/StandinRecords.h"

#include <fstream>
#include <sstream>

namespace kdtest {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Only '%' followed by two hex digits becomes one byte, so "100%25" gives "100%" while "ends in %"
// or "%4z" stay as written.
std::string Unescape(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 && HexDigit(value[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2])));
      i += 2;
    } else {
      out.push_back(value[i]);
    }
  }
  return out;
}

}  // namespace

std::vector<StandinRecord> ReadStandinRecords(const std::string& path) {
  // A file that cannot be opened yields empty text and so no records.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();

  std::vector<StandinRecord> records;
  size_t start = 0;
  // Only lines with their end: a record still being written does not count yet.
  for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
    std::string line = text.substr(start, end - start);
    // Dropping the CR makes CR LF lines parse the same as bare LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    StandinRecord record;
    std::istringstream pairs(line);
    std::string pair;
    // Tokens without '=' are skipped and a repeated key keeps its last value; "pid=42 cwd=" gives
    // pid "42" and an empty cwd.
    while (pairs >> pair) {
      const size_t eq = pair.find('=');
      // The split is at the first '=', so "a=b=c" gives key "a" the value "b=c".
      if (eq != std::string::npos) record[pair.substr(0, eq)] = Unescape(pair.substr(eq + 1));
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<StandinRecord> WaitForStandinRecords(const std::string& path, size_t count, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    std::vector<StandinRecord> records = ReadStandinRecords(path);
    // At the deadline it returns whatever it has, possibly fewer than count, so callers check the
    // size.
    if (records.size() >= count || GetTickCount64() >= deadline) return records;
    Sleep(20);
  }
}

void WriteGameSettings(const std::string& path, unsigned runMilliseconds) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[Game]\r\nRunMilliseconds=" << runMilliseconds << "\r\n";
}

std::string Utf8Of(const std::wstring& text) {
  // A zero length counts as failure for WideCharToMultiByte, so empty text returns early; the
  // first call only measures, and a failed measure gives an empty result.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace kdtest

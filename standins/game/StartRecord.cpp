/*
 * Turns record fields into one text line. Each value is escaped byte by byte, the pairs are joined
 * in the given order by single spaces, and CR LF ends the line.
 */
#include "StartRecord.h"

namespace kd::standin {

std::string EscapeRecordValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    // A tab, 0x09, becomes "%09", while bytes from 0x80 up pass unchanged.
    if (u <= 0x20 || u == 0x7F || c == '%' || c == '=') {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormatStartRecord(const RecordFields& fields) {
  std::string line;
  for (const auto& [key, value] : fields) {
    if (!line.empty()) line += ' ';
    line += key;
    line += '=';
    line += EscapeRecordValue(value);
  }
  return line + "\r\n";
}

}  // namespace kd::standin

/*
 * Percent-escapes a log value byte by byte and joins key=value pairs with single spaces into one
 * line ending in CR LF, the same output as the shared record functions.
 */
#include "CallLog.h"

namespace hxco {

std::string EscapeLogValue(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : value) {
    const unsigned char u = static_cast<unsigned char>(c);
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

std::string FormatLogLine(const LogFields& fields) {
  std::string line;
  for (const auto& [key, value] : fields) {
    if (!line.empty()) line += ' ';
    // Keys go out unescaped.
    line += key + '=' + EscapeLogValue(value);
  }
  return line + "\r\n";
}

}  // namespace hxco

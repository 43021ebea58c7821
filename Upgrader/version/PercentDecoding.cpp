/*
 * Decodes percent escapes byte by byte and stops at the first zero byte.
 */
#include "version/PercentDecoding.h"

namespace kd::version {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string DecodePercent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Two characters must follow the '%', so a "%4" at the end stays literal.
    if (c == '%' && text.size() - i > 2) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        c = static_cast<char>(high * 16 + low);
        i += 2;
      }
    }
    // A decoded "%00" also ends the output: "a%00b" gives "a".
    if (c == '\0') break;
    out.push_back(c);
  }
  return out;
}

}  // namespace kd::version

/*
 * Fills the pattern's "%s" slots in order and cuts the result to the fixed buffer.
 */
#include "version/ConnectFailureText.h"

namespace kd::version {

std::string FormatConnectFailure(std::string_view pattern, std::string_view address, std::string_view errorText) {
  const std::string_view arguments[] = {address, errorText};
  std::size_t next = 0;
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A '%' at the end, or before any other character, is copied as it is.
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == 's') {
        // A third or later "%s" is consumed and gives nothing.
        if (next < std::size(arguments)) out.append(arguments[next++]);
        ++i;
        continue;
      }
      if (pattern[i + 1] == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
    }
    out.push_back(pattern[i]);
  }
  // Keeps at most 259 characters, leaving room for the buffer's terminating zero.
  if (out.size() > kConnectFailureBufferSize - 1) out.resize(kConnectFailureBufferSize - 1);
  return out;
}

}  // namespace kd::version

/*
 * Copies an exception's text into its fixed buffer, cut to 199 characters and always
 * zero-terminated.
 */
#include "net/MsgException.h"

#include <cstring>

namespace kd::net {

CMsgException::CMsgException(const char* text) {
  std::memset(text_, 0, sizeof(text_));
  if (text) std::strncpy(text_, text, sizeof(text_) - 1);
}

}  // namespace kd::net

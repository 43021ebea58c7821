/*
 * Appends received bytes to a reply body under a byte limit and marks the reply as over limit or
 * failed, after which every later piece is refused.
 */
#include "version/ReplyBuffer.h"

namespace kd::version {

std::size_t AppendReplyData(std::string& reply, bool& overLimit, const char* data, std::size_t size,
                            std::size_t count, std::size_t limit) {
  if (overLimit) return 0;
  // Checks size * count for overflow before multiplying.
  if (size != 0 && count > static_cast<std::size_t>(-1) / size) {
    overLimit = true;
    return 0;
  }
  const std::size_t n = size * count;
  // Compares with the room left rather than adding to the size, so no sum can overflow.
  if (n > limit - reply.size()) {
    overLimit = true;
    return 0;
  }
  if (n != 0) reply.append(data, n);
  return n;
}

}  // namespace kd::version

namespace kd::version {

std::size_t OnVersionReplyData(char* data, std::size_t size, std::size_t count, void* sink) noexcept {
  auto* reply = static_cast<ReplySink*>(sink);
  if (reply->failed) return 0;
  // An allocation failure in append is caught here, since an exception must not leave this
  // noexcept function.
  try {
    return AppendReplyData(reply->body, reply->overLimit, data, size, count, reply->limit);
  } catch (...) {
    reply->failed = true;
    return 0;
  }
}

}  // namespace kd::version

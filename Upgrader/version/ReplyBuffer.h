#pragma once
// The version reply as it arrives. A service that never stops sending must not grow the
// launcher's memory without end, so only a bounded amount is kept.
#include <cstddef>
#include <string>

namespace kd::version {

// Far more than any real reply (a few dozen bytes).
inline constexpr std::size_t kMaxReplyBytes = 1024 * 1024;

// Appends size * count bytes of data to reply unless the total would pass the limit.
// Returns the number of bytes taken: size * count, or 0 once the reply is over the limit
// (which ends the transfer). A product that overflows counts as over the limit.
std::size_t AppendReplyData(std::string& reply, bool& overLimit, const char* data, std::size_t size,
                            std::size_t count, std::size_t limit = kMaxReplyBytes);

// Where the transfer's write callback puts the reply.
struct ReplySink {
  std::string body;
  bool overLimit = false;
  // Storing a piece failed (out of memory); the transfer was stopped.
  bool failed = false;
  std::size_t limit = kMaxReplyBytes;

  // Either way the body is not the whole reply and cannot be read.
  bool Incomplete() const { return overLimit || failed; }
};

// The transfer library's write callback; sink is a ReplySink. Nothing is thrown back into the
// library's C frames: a failure to store stops the transfer (returns 0) and marks the sink.
std::size_t OnVersionReplyData(char* data, std::size_t size, std::size_t count, void* sink) noexcept;

}  // namespace kd::version

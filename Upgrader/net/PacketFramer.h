#pragma once
// The receive side of a connection: a 4096-byte buffer and its fill count, owned by one
// connection, cut into packets. A receive writes into FreeSpace(); Commit(n) then hands every
// complete packet at the start of the buffer to the sink, in order, and keeps a trailing
// partial packet at the start of the buffer.
//
// A packet must fit the buffer: a length field that is negative or over 4088 can never be
// completed, so Commit reports the stream as invalid as soon as such a header is held
// (packets before it are still delivered). The buffer is therefore never full while a
// packet is incomplete, and a receive always has room.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "net/PacketFormat.h"

namespace kd::net {

class PacketFramer {
public:
  enum class Result { kOk, kInvalid };

  // Back to an empty buffer and a valid stream, for a new connection.
  void Reset() {
    fill_ = 0;
    invalid_ = false;
  }

  std::span<uint8_t> FreeSpace() { return {buffer_ + fill_, sizeof(buffer_) - fill_}; }
  size_t Held() const { return fill_; }
  const uint8_t* Data() const { return buffer_; }

  // n bytes were received into FreeSpace(). sink(const uint8_t* packet, size_t size) is
  // called for each complete packet (header included).
  template <typename Sink>
  Result Commit(size_t n, Sink&& sink) {
    if (invalid_) return Result::kInvalid;
    fill_ += n < sizeof(buffer_) - fill_ ? n : sizeof(buffer_) - fill_;
    size_t start = 0;
    size_t size = 0;
    for (;;) {
      const Header header = Inspect(buffer_ + start, fill_ - start, size);
      if (header == Header::kInvalid) {
        invalid_ = true;
        break;
      }
      if (header == Header::kIncomplete) break;
      sink(static_cast<const uint8_t*>(buffer_ + start), size);
      start += size;
    }
    if (start > 0) {
      std::memmove(buffer_, buffer_ + start, fill_ - start);
      fill_ -= start;
    }
    return invalid_ ? Result::kInvalid : Result::kOk;
  }

private:
  enum class Header { kIncomplete, kComplete, kInvalid };
  static Header Inspect(const uint8_t* p, size_t held, size_t& size) {
    if (held < kHeaderSize) return Header::kIncomplete;
    const int32_t length = LoadLe32s(p + 4);
    if (length < 0 || static_cast<size_t>(length) > kMaxReceivedPayload) return Header::kInvalid;
    size = static_cast<size_t>(length) + kHeaderSize;
    return held >= size ? Header::kComplete : Header::kIncomplete;
  }

  uint8_t buffer_[kReceiveBufferSize];
  size_t fill_ = 0;
  bool invalid_ = false;
};

}  // namespace kd::net

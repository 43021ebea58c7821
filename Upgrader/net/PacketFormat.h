#pragma once
// The auth server's wire packet: a 32-bit signed type and a 32-bit signed payload length N
// (both little-endian), then N payload bytes.
#include <cstddef>
#include <cstdint>

namespace kd::net {

constexpr size_t kHeaderSize = 8;
// A sender's payload is at most 4096 bytes.
constexpr size_t kMaxSentPayload = 4096;
constexpr size_t kMaxPacketSize = kHeaderSize + kMaxSentPayload;
// A receiver frames packets in a 4096-byte buffer, so a received payload is at most 4088 bytes.
constexpr size_t kReceiveBufferSize = 4096;
constexpr size_t kMaxReceivedPayload = kReceiveBufferSize - kHeaderSize;

// Message types.
constexpr int32_t kLoginRequest = 0x4103;
constexpr int32_t kBareRequest = 0x410A;
constexpr int32_t kStartRequest = 0x10000;
constexpr int32_t kStartReply = 0x10001;

inline int32_t LoadLe32s(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

inline void StoreLe32s(uint8_t* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

}  // namespace kd::net

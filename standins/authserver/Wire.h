#pragma once
// The auth server's packets as the stand-in writes and reads them: little-endian 32-bit type
// and payload length, then the payload. Written independently of the launcher's code, so that
// a fault shared by both sides does not go unseen.
#include <cstdint>
#include <string>
#include <vector>

namespace kd::authserver {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kLoginRequest = 0x4103;
constexpr int32_t kLoginReply = 0x4104;
constexpr int32_t kBareRequest = 0x410A;
constexpr int32_t kBareReply = 0x410B;
constexpr int32_t kStartRequest = 0x10000;
constexpr int32_t kStartReply = 0x10001;
constexpr int32_t kMaxPayload = 4096;

inline void PutLe32(Bytes& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

inline int32_t GetLe32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

inline Bytes Packet(int32_t type, const Bytes& payload) {
  Bytes out;
  PutLe32(out, type);
  PutLe32(out, static_cast<int32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// UTF-16 units as UTF-8 (unpaired surrogates as U+FFFD), then percent-escaped: every byte
// outside [A-Za-z0-9._-] becomes %XX, so a value never holds a blank or a line break.
std::string EscapedUtf8(const std::u16string& text);

}  // namespace kd::authserver

#pragma once
// The start reply (type 0x10001): a 578-byte raw payload. Result at 8 (non-zero = the start is
// allowed), error code at 12 (20 = the user limit is reached), the patch address at 16 (UTF-16LE
// in 524 bytes), a second text at 540 (UTF-16LE in 34 bytes) and the redirect flag at 574.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "net/Msge.h"

namespace kd::net {

constexpr size_t kStartReplySize = 578;
constexpr int32_t kErrorUserLimit = 20;

struct StartReply {
  int32_t result = 0;
  int32_t errorCode = 0;
  std::u16string patchAddress;  // up to its terminator, or the end of its field
  std::u16string secondText;    // likewise
  int32_t redirectFlag = 0;
};

// Reads the payload of a start reply; nullopt when fewer than 578 bytes are given.
std::optional<StartReply> ReadStartReply(std::span<const uint8_t> payload);
// The same for a received message (its payload and length, as FromPacket left them).
std::optional<StartReply> ReadStartReply(const CMsge& reply);

}  // namespace kd::net

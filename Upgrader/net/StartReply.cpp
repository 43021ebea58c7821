#include "net/StartReply.h"

namespace kd::net {
namespace {

// A UTF-16LE text in a field of `bytes` bytes, up to its terminator or the field's end.
std::u16string FieldText(const uint8_t* field, size_t bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    const auto unit = static_cast<char16_t>(field[i] | (field[i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace

std::optional<StartReply> ReadStartReply(std::span<const uint8_t> payload) {
  if (payload.size() < kStartReplySize) return std::nullopt;
  const uint8_t* p = payload.data();
  StartReply reply;
  reply.result = LoadLe32s(p + 8);
  reply.errorCode = LoadLe32s(p + 12);
  reply.patchAddress = FieldText(p + 16, 524);
  reply.secondText = FieldText(p + 540, 34);
  reply.redirectFlag = LoadLe32s(p + 574);
  return reply;
}

std::optional<StartReply> ReadStartReply(const CMsge& reply) {
  // The length of a refused SetRaw is not what the packet area holds: never read past the area.
  const int32_t length = reply.GetLength();
  if (length < 0 || static_cast<size_t>(length) > kMaxPacketSize) return std::nullopt;
  return ReadStartReply(std::span<const uint8_t>(reply.GetPacket(), static_cast<size_t>(length)));
}

}  // namespace kd::net

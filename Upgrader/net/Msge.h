#pragma once
// CMsge: one auth message, built for sending or read from a received packet.
//
// Sending: a key/value message collects pairs (AddText, AddInt) and Pack() writes them as
// UTF-16LE text "key\x01value\x01" per pair, the pair added last first; a raw message takes
// its payload from SetRaw(). GetPacket()/GetPacketSize() are then the whole wire packet.
// Receiving: FromPacket() copies a received packet's payload to the start of the packet area.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "net/PacketFormat.h"

namespace kd::net {

class CMsge {
public:
  // The work area that Pack() builds the key/value text in, in UTF-16 units.
  static constexpr size_t kTextUnits = 4096;

  CMsge();
  virtual ~CMsge() = default;
  CMsge(const CMsge&) = delete;
  CMsge& operator=(const CMsge&) = delete;

  void Reset();
  void SetType(int32_t type) { type_ = type; }
  int32_t GetType() const { return type_; }
  // Payload length in bytes: of the packed packet, or of the received one.
  int32_t GetLength() const { return length_; }

  // Adds a pair at the head. Refused (false, nothing added) when the packed text of all pairs
  // would no longer fit the text area.
  bool AddText(std::u16string_view key, std::u16string_view value);
  bool AddInt(std::u16string_view key, int32_t number);
  bool AddInt64(std::u16string_view key, int64_t number);
  // The value of the pair added last with this key, or an empty text.
  std::u16string_view Lookup(std::u16string_view key) const;

  // Builds the key/value packet and empties the pairs. 1, or 0 when the payload would exceed
  // 4096 bytes (the packet is then left as it was).
  int Pack();
  // A raw payload of n bytes: 1, or 0 when n is negative or over 4096 (nothing is packed).
  int SetRaw(const uint8_t* bytes, int32_t n);

  // Reads a received packet of `size` bytes (header included). 1 when read; 0 when its type is
  // 0, or when its length field does not match the bytes given - the type then reads 0 too,
  // so no reply handler acts on it. Never reads past `size` bytes.
  int FromPacket(const uint8_t* bytes, size_t size);

  const uint8_t* GetPacket() const { return packet_; }
  int32_t GetPacketSize() const { return packetSize_; }

  // A complete packet starts the buffer: at least 8 bytes held, a length field that is not
  // negative, and at least length + 8 bytes held; size is then length + 8.
  static bool IsComplete(const uint8_t* buffer, size_t held, int32_t& size);

private:
  int32_t type_ = 0;
  int32_t length_ = 0;
  uint8_t packet_[kMaxPacketSize];
  char16_t text_[kTextUnits];
  std::deque<std::pair<std::u16string, std::u16string>> pairs_;  // head = added last
  size_t pairUnits_ = 0;  // UTF-16 units the pairs take once packed
  int32_t packetSize_ = 0;
};

}  // namespace kd::net

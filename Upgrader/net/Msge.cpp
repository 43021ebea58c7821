/*
 * Builds and reads auth messages. Pairs collect in a deque. Pack lays them out as UTF-16 text and
 * then as little-endian bytes after the 8-byte header; SetRaw copies a ready payload instead.
 * FromPacket and IsComplete read received bytes. Pack empties the pairs whatever its result. The
 * type must be set before Pack or SetRaw, since both write it into the header.
 */
#include "net/Msge.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kd::net {
namespace {

constexpr char16_t kSeparator = u'\x0001';

// std::to_string gives only ASCII digits and '-', which widen unit for unit.
std::u16string Decimal(int64_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

CMsge::CMsge() {
  std::memset(packet_, 0, sizeof(packet_));
  std::memset(text_, 0, sizeof(text_));
}

void CMsge::Reset() {
  type_ = 0;
  length_ = 0;
  std::memset(text_, 0, sizeof(text_));
  packetSize_ = 0;
  pairs_.clear();
  pairUnits_ = 0;
}

bool CMsge::AddText(std::u16string_view key, std::u16string_view value) {
  // Each pair also takes its two separators; for example, key nProVer (7 units) with value "1028"
  // (4 units) takes 13.
  const size_t units = key.size() + value.size() + 2;
  // The check is written as a subtraction so it cannot overflow; pairUnits_ never exceeds
  // kTextUnits.
  if (units > kTextUnits - pairUnits_) return false;
  // The pair goes at the head, so Pack writes the pair added last first and Lookup finds the
  // latest value for a key.
  pairs_.emplace_front(std::u16string(key), std::u16string(value));
  pairUnits_ += units;
  return true;
}

bool CMsge::AddInt(std::u16string_view key, int32_t number) { return AddText(key, Decimal(number)); }

bool CMsge::AddInt64(std::u16string_view key, int64_t number) { return AddText(key, Decimal(number)); }

std::u16string_view CMsge::Lookup(std::u16string_view key) const {
  for (const auto& [k, v] : pairs_)
    if (k == key) return v;
  return {};
}

int CMsge::Pack() {
  std::memset(packet_, 0, sizeof(packet_));
  std::memset(text_, 0, sizeof(text_));
  // AddText keeps the pairs within the text area.
  size_t units = 0;
  for (const auto& [key, value] : pairs_) {
    std::copy(key.begin(), key.end(), text_ + units);
    units += key.size();
    text_[units++] = kSeparator;
    std::copy(value.begin(), value.end(), text_ + units);
    units += value.size();
    text_[units++] = kSeparator;
  }
  pairs_.clear();
  pairUnits_ = 0;

  const size_t bytes = units * 2;
  // Two bytes per unit, so text of more than 2048 units is refused here even though the text area
  // holds 4096; length_ and packetSize_ keep their previous values.
  if (bytes > kMaxSentPayload) return 0;
  length_ = static_cast<int32_t>(bytes);
  packetSize_ = length_ + static_cast<int32_t>(kHeaderSize);
  StoreLe32s(packet_, type_);
  StoreLe32s(packet_ + 4, length_);
  for (size_t i = 0; i < units; ++i) {
    // Low byte first, as the wire text is UTF-16LE.
    packet_[kHeaderSize + 2 * i] = static_cast<uint8_t>(text_[i]);
    packet_[kHeaderSize + 2 * i + 1] = static_cast<uint8_t>(text_[i] >> 8);
  }
  return 1;
}

int CMsge::SetRaw(const uint8_t* bytes, int32_t n) {
  length_ = n;
  if (n < 0 || static_cast<size_t>(n) > kMaxSentPayload) return 0;
  packetSize_ = n + static_cast<int32_t>(kHeaderSize);
  StoreLe32s(packet_, type_);
  StoreLe32s(packet_ + 4, n);
  // An n of 0 gives a header-only packet of 8 bytes.
  if (n > 0) std::memcpy(packet_ + kHeaderSize, bytes, static_cast<size_t>(n));
  return 1;
}

int CMsge::FromPacket(const uint8_t* bytes, size_t size) {
  if (size < kHeaderSize) {
    type_ = 0;
    length_ = 0;
    return 0;
  }
  type_ = LoadLe32s(bytes);
  length_ = LoadLe32s(bytes + 4);
  if (type_ == 0) return 0;
  // The length is checked against both the bytes given and the packet area, so the copy never
  // reads or writes past either; for example, size 20 with length 16 fails, since 16 > 12.
  const bool fits = length_ >= 0 && static_cast<size_t>(length_) <= size - kHeaderSize &&
                    static_cast<size_t>(length_) <= sizeof(packet_);
  if (!fits) {
    type_ = 0;
    length_ = 0;
    return 0;
  }
  // The payload lands at packet_[0], without its header.
  if (length_ > 0) std::memcpy(packet_, bytes + kHeaderSize, static_cast<size_t>(length_));
  return 1;
}

bool CMsge::IsComplete(const uint8_t* buffer, size_t held, int32_t& size) {
  if (held < kHeaderSize) return false;
  const int32_t length = LoadLe32s(buffer + 4);
  // A negative length never reads as complete; for example, with length 4, eight bytes held give
  // false until twelve are held.
  if (length < 0 || static_cast<size_t>(length) > held - kHeaderSize) return false;
  size = length + static_cast<int32_t>(kHeaderSize);
  return true;
}

}  // namespace kd::net

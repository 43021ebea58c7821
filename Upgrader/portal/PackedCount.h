#pragma once
// The packed count of the serialization format: the low two bits of the first byte select a
// 1-, 2-, 4- or 5-byte form; the writer always takes the shortest.
#include <cstdint>

namespace kd::portal {

// Writes the count into out (room for 5 bytes); returns the number of bytes used.
uint32_t EncodePackedCount(uint32_t value, uint8_t* out);
// Size of the form that the first byte selects.
inline uint32_t PackedCountSize(uint8_t first) {
  static constexpr uint32_t kSizes[4] = {1, 2, 4, 5};
  return kSizes[first & 3];
}
// Decodes a complete form of PackedCountSize(bytes[0]) bytes.
uint32_t DecodePackedCount(const uint8_t* bytes);

}  // namespace kd::portal

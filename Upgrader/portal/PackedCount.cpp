/*
 * Packs a count as value << 2 with the form tag in the low two bits, or, above 1,073,741,823, as
 * tag 3 followed by the plain 32-bit value. For example, 100 gives (100 << 2) | 1 = 401, stored as
 * bytes 0x91 0x01, and tag 1 decodes it back to 100.
 */
#include "portal/PackedCount.h"

#include "portal/LittleEndian.h"

namespace kd::portal {

uint32_t EncodePackedCount(uint32_t value, uint8_t* out) {
  if (value <= 63) {
    out[0] = static_cast<uint8_t>(value << 2);
    return 1;
  }
  if (value <= 16383) {
    StoreLe16(out, static_cast<uint16_t>((value << 2) | 1));
    return 2;
  }
  if (value <= 1073741823) {
    StoreLe32(out, (value << 2) | 2);
    return 4;
  }
  out[0] = 3;
  StoreLe32(out + 1, value);
  return 5;
}

uint32_t DecodePackedCount(const uint8_t* bytes) {
  switch (bytes[0] & 3) {
    case 0: return bytes[0] >> 2;
    case 1: return LoadLe16(bytes) >> 2;
    case 2: return LoadLe32(bytes) >> 2;
    default: return LoadLe32(bytes + 1);
  }
}

}  // namespace kd::portal

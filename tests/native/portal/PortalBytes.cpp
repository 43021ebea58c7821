#include "PortalBytes.h"

namespace kdtest {

void AppendLe32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes Envelope(uint32_t header, const Bytes& payload, uint32_t trailer) {
  Bytes out;
  AppendLe32(out, header);
  AppendLe32(out, static_cast<uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  AppendLe32(out, trailer);
  return out;
}

}  // namespace kdtest

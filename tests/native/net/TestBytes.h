#pragma once
// Little helpers for building wire bytes in the tests.
#include <cstdint>
#include <string>
#include <vector>

namespace kdtest {

using Bytes = std::vector<uint8_t>;

inline void PutLe32(Bytes& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

inline int32_t GetLe32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

inline void PutUtf16(Bytes& out, const std::u16string& text) {
  for (char16_t u : text) {
    out.push_back(static_cast<uint8_t>(u));
    out.push_back(static_cast<uint8_t>(u >> 8));
  }
}

// A packet whose payload is `length` bytes of a pattern that starts at `seed`.
inline Bytes Packet(int32_t type, int32_t length, uint8_t seed = 0) {
  Bytes out;
  PutLe32(out, type);
  PutLe32(out, length);
  for (int32_t i = 0; i < length; ++i) out.push_back(static_cast<uint8_t>(seed + i * 7));
  return out;
}

inline Bytes Header(int32_t type, int32_t length) {
  Bytes out;
  PutLe32(out, type);
  PutLe32(out, length);
  return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace kdtest

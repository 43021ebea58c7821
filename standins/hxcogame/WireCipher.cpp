/*
 * Provides little-endian helpers, a 16-bit check value, and cipher 1 in both directions. Scramble1
 * XOR-chains the plain bytes with the key's low byte, reverses them, and appends filler, the key,
 * cipher id 1 and a check value. Descramble1 checks the value and the id, then undoes the chain.
 */
#include "WireCipher.h"

namespace hxco {

// p[3] is widened first so that shifting it by 24 stays unsigned.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

void PutLe32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint16_t CheckValue(const uint8_t* data, size_t size) {
  unsigned sum = 0, x = 0;
  for (size_t i = 0; i < size; ++i) {
    sum += data[i];
    x ^= data[i];
  }
  // The result never exceeds 511: the bytes {1, 2} give sum 3 and XOR 3, so (252 * 2) | 3 = 507.
  return static_cast<uint16_t>(((255 - sum % 256) * 2) | x);
}

Bytes Scramble1(const Bytes& plain, uint32_t seed) {
  auto draw = [&seed] {
    // Each draw advances a linear congruential state and keeps bits 16 to 30, a value from 0 to
    // 32767.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const uint32_t key = draw();
  // the sent order, built directly: chained bytes last-first, then filler, key (high byte
  // first), filler, id, filler, check value
  Bytes chained;
  uint8_t previous = 0;
  for (uint8_t b : plain) chained.push_back(previous = static_cast<uint8_t>(b ^ (key & 0xFF) ^ previous));
  Bytes out(chained.rbegin(), chained.rend());
  out.push_back(static_cast<uint8_t>(draw()));
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(key >> shift));
  out.push_back(static_cast<uint8_t>(draw()));
  out.push_back(1);
  out.push_back(static_cast<uint8_t>(draw()));
  const uint16_t check = CheckValue(out.data(), out.size());
  out.push_back(static_cast<uint8_t>(check));
  out.push_back(static_cast<uint8_t>(check >> 8));
  return out;
}

bool Descramble1(const uint8_t* data, size_t size, Bytes& plain, const char*& error) {
  if (size < 10) {
    error = "payload-too-short";
    return false;
  }
  const size_t n = size - 10;
  // The check covers every byte but its own two, which are stored low byte first.
  if ((data[size - 2] | data[size - 1] << 8) != CheckValue(data, size - 2)) {
    error = "check-value";
    return false;
  }
  if (data[n + 6] != 1) {
    error = "cipher-id";
    return false;
  }
  const uint8_t key = data[n + 4];  // the key's low byte, stored last of its four
  plain.resize(n);
  uint8_t previous = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t c = data[n - 1 - i];
    plain[i] = static_cast<uint8_t>(c ^ key ^ previous);
    previous = c;
  }
  return true;
}

}  // namespace hxco

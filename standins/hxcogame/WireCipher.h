#pragma once
// The stand-in's own implementation of the two payload ciphers, written from the envelope
// format rather than shared with the launcher, so that each side checks the other.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hxco {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kHeaderMagic0 = 0x001FCA34, kTrailerMagic0 = 0x008A119E;
constexpr uint32_t kHeaderMagic1 = 0x0A98C32A, kTrailerMagic1 = 0x820A9E12;

uint32_t Le32(const uint8_t* p);
void PutLe32(Bytes& out, uint32_t value);

uint16_t CheckValue(const uint8_t* data, size_t size);
// Cipher 1: n plain bytes become n + 10; the seed chooses the key and the three filler bytes.
Bytes Scramble1(const Bytes& plain, uint32_t seed);
// The plain bytes, or an error text when the check value, the cipher id or the size is wrong.
bool Descramble1(const uint8_t* data, size_t size, Bytes& plain, const char*& error);

}  // namespace hxco

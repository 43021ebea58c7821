#pragma once
// Helpers shared by the portal tests: byte vectors written out literally and envelopes built
// by hand, independent of the code under test.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kdtest {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kHeader0 = 0x001FCA34, kTrailer0 = 0x008A119E;
constexpr uint32_t kHeader1 = 0x0A98C32A, kTrailer1 = 0x820A9E12;

void AppendLe32(Bytes& out, uint32_t value);
// header magic, payload length, payload, trailer magic
Bytes Envelope(uint32_t header, const Bytes& payload, uint32_t trailer);

}  // namespace kdtest

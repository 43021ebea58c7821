#pragma once
// Small PNG files put together byte by byte, valid or broken on purpose, for decoder tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kdtest {

using Bytes = std::vector<std::uint8_t>;

struct PngParts {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bitDepth = 8;
  std::uint8_t colourType = 6;
  std::uint8_t interlace = 0;
  // The filtered scanlines as the IDAT data carries them before compression: each row (or, when
  // interlaced, each row of each pass) starts with its filter type byte.
  Bytes scanlines;
  Bytes plte;  // PLTE data, written when not empty
  Bytes trns;  // tRNS data, written when not empty
};

// One chunk: length, type, data, CRC.
Bytes Chunk(const std::string& type, const Bytes& data);
// Signature, IHDR, [PLTE], [tRNS], one IDAT (zlib-compressed scanlines), IEND.
Bytes MakePng(const PngParts& parts);
// Where chunk `type` (the first of that type) starts in a PNG (its length field); npos if none.
std::size_t FindChunk(const Bytes& png, const std::string& type);

}  // namespace kdtest

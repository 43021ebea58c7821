#pragma once
// PNG decoding for the skin's images: bytes in, pixels ready for the system's alpha blend out.
// Every PNG form decodes (grey, palette, RGB, with or without alpha, 1 to 16 bits per channel,
// interlaced or not) to 8 bits per channel; 16-bit channels keep their high byte. Colours are
// taken as stored (no gamma or colour-profile correction).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kd {

// Neither side may exceed this; the skin's images are a few hundred pixels at most.
inline constexpr std::uint32_t kMaxPngSide = 4096;

struct DecodedPng {
  int width = 0;
  int height = 0;
  // The image carries transparency: an alpha channel, or a transparent colour (tRNS).
  bool hasAlpha = false;
  // width * height pixels, rows top to bottom, each blue, green, red, alpha (a 32-bit DIB's
  // order). With alpha the colours are premultiplied by it; without, alpha is 255.
  std::vector<std::uint8_t> bgra;
};

// The decoded image, or nothing when the bytes are not a whole, valid PNG (bad signature,
// bad CRC, short or corrupt data, no IEND) or a side is 0 or above kMaxPngSide.
std::optional<DecodedPng> DecodePng(std::span<const std::uint8_t> bytes);

}  // namespace kd

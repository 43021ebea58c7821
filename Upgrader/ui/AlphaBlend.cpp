/*
 * Byte arithmetic for premultiplying straight-alpha pixels and compositing premultiplied ones
 * source-over, all built on a division-free, rounded v * a / 255.
 */
#include "ui/AlphaBlend.h"

namespace kd {

std::uint8_t MulDiv255(std::uint8_t v, std::uint8_t a) {
  // Exact rounding of v * a / 255 without a division.
  const unsigned t = static_cast<unsigned>(v) * a + 128u;
  // For v = a = 255: t = 65153, t + (t >> 8) = 65407, and 65407 >> 8 = 255.
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

void Premultiply(std::span<std::uint8_t> pixels) {
  const std::size_t whole = pixels.size() / 4 * 4;
  for (std::size_t i = 0; i < whole; i += 4) {
    const std::uint8_t a = pixels[i + 3];
    // A fully opaque pixel already equals its premultiplied form.
    if (a == 255) continue;
    pixels[i] = MulDiv255(pixels[i], a);
    pixels[i + 1] = MulDiv255(pixels[i + 1], a);
    pixels[i + 2] = MulDiv255(pixels[i + 2], a);
  }
}

Bgra BlendOver(Bgra dst, Bgra src, std::uint8_t constantAlpha) {
  if (constantAlpha != 255) {
    src = {MulDiv255(src.b, constantAlpha), MulDiv255(src.g, constantAlpha), MulDiv255(src.r, constantAlpha),
           MulDiv255(src.a, constantAlpha)};
  }
  const std::uint8_t keep = static_cast<std::uint8_t>(255 - src.a);
  auto channel = [keep](std::uint8_t s, std::uint8_t d) {
    const unsigned sum = s + MulDiv255(d, keep);
    // Clamps in case a source channel exceeds its alpha, which a source that is not premultiplied
    // allows.
    return static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
  };
  return {channel(src.b, dst.b), channel(src.g, dst.g), channel(src.r, dst.r), channel(src.a, dst.a)};
}

}  // namespace kd

#pragma once
// Per-pixel alpha arithmetic of the images we draw. PNG colours are straight (not premultiplied);
// the system's alpha blend expects premultiplied ones, so every image is premultiplied once after
// decoding and then composited source-over.
#include <cstddef>
#include <cstdint>
#include <span>

namespace kd {

// One pixel in the byte order of a 32-bit DIB: blue, green, red, alpha.
struct Bgra {
  std::uint8_t b = 0, g = 0, r = 0, a = 0;
  friend bool operator==(const Bgra&, const Bgra&) = default;
};

// v * a / 255, rounded to nearest.
std::uint8_t MulDiv255(std::uint8_t v, std::uint8_t a);

// Multiplies the colour channels of every whole BGRA pixel in `pixels` by its alpha / 255.
// A trailing partial pixel is left alone.
void Premultiply(std::span<std::uint8_t> pixels);

// Source-over of a premultiplied source pixel, scaled by a constant alpha, onto an opaque or
// premultiplied destination: dst = src' + dst * (255 - alpha(src')) / 255.
Bgra BlendOver(Bgra dst, Bgra premultipliedSrc, std::uint8_t constantAlpha = 255);

}  // namespace kd

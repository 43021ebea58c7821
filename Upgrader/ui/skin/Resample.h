#pragma once
// Smooth resampling of the skin's art for a larger scale. Two kinds of art:
// - images with per-pixel alpha, premultiplied (the PNG faces and the label);
// - bitmaps with a key colour (magenta) marking what is outside the window's outline.
// Key pixels have no colour of their own: they must never tint their neighbours, or a scaled
// outline gets a pink fringe. So the outline's mask is resampled apart from the colours, and
// each scaled pixel inside the outline takes its colour from non-key pixels only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/skin/RegionRuns.h"
#include "ui/skin/SkinScale.h"

namespace kd::skin {

// 32-bit pixels, blue, green, red, alpha (or unused), rows top to bottom, width * 4 bytes each.
struct Bgra32Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// `pixels` (width * height premultiplied BGRA pixels) resampled to target's size. Empty
// (0 x 0) when the input does not hold width * height pixels or a size is not positive.
// A target of the same size gives the same pixels.
Bgra32Image ResamplePremultiplied(std::span<const std::uint8_t> pixels, Size source, Size target);

// A bitmap's rows (16, 24 or 32 bits, as RegionRuns reads them) resampled to target's size
// into 32-bit pixels (the fourth byte 0). A scaled pixel is inside the outline when at least
// half of what it samples is non-key; inside, its colour is the average of the non-key pixels
// it samples only; outside, it is exactly the key colour (keyColour is a COLORREF: red in the
// low byte; key16 the 16-bit key, as IsKeyPixel compares them). Empty for malformed rows or a
// size that is not positive.
Bgra32Image ResampleKeyed(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16, Size target);

// The same, written into `out` (a DIB section's bits, say) rather than a new image: false, and
// `out` untouched, where ResampleKeyed gives empty or when `out` holds fewer than
// Bgra32Bytes(target) bytes.
bool ResampleKeyedInto(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16, Size target,
                       std::span<std::uint8_t> out);

// The bytes of `size`'s 32-bit pixels; nullopt for a size that is not positive or whose bytes
// do not fit in the address range.
std::optional<std::size_t> Bgra32Bytes(Size size);

}  // namespace kd::skin

#pragma once
// The window outline of a bitmap as runs of non-key pixels: every pixel that is not the key
// colour belongs to the outline. One rectangle per run gives the same set of pixels as one
// rectangle per pixel, at a fraction of the cost.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kd {

// A copy of a bitmap's pixels in device format, rows top to bottom. Borrowed, not owned.
struct PixelRows {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;  // bytes available at data
  int width = 0;
  int height = 0;
  std::size_t stride = 0;  // bytes per row, padding included
  int bitsPerPixel = 0;
};

// Columns [left, right) of row y.
struct PixelRun {
  int y = 0;
  int left = 0;
  int right = 0;
  friend bool operator==(const PixelRun&, const PixelRun&) = default;
};

// Bytes of one row of `width` pixels of `bitsPerPixel` bits, rounded up to a multiple of
// `alignment` bytes, as a Size (std::size_t is 32 bits wide on the launcher's target); nullopt
// when it does not fit.
template <typename Size>
constexpr std::optional<Size> RowBytes(std::uint32_t width, std::uint32_t bitsPerPixel, std::uint32_t alignment = 1) {
  // In 64 bits nothing wraps: width x depth stays below 2^64 - 2^33, and the roundings add
  // less than 2^33.
  if (alignment == 0) return std::nullopt;
  const std::uint64_t bytes = (std::uint64_t{width} * bitsPerPixel + 7) / 8;
  const std::uint64_t padded = (bytes + alignment - 1) / alignment * alignment;
  if (padded > static_cast<std::uint64_t>(static_cast<Size>(-1))) return std::nullopt;
  return static_cast<Size>(padded);
}

// Only 16-, 24- and 32-bit pixels are understood.
bool IsSupportedDepth(int bitsPerPixel);

// Whether the pixel at (x, y) is a key pixel: 16-bit pixels (little-endian) are compared with
// key16 only, 24- and 32-bit ones by b0 * 65536 + b1 * 256 + b2 (blue, green, red as stored;
// a fourth byte ignored) with keyColour only. The caller keeps (x, y) inside a valid PixelRows.
bool IsKeyPixel(const PixelRows& rows, int x, int y, std::uint32_t keyColour, std::uint16_t key16);

// Whether the rows describe a buffer that holds every pixel they claim (depth supported,
// stride wide enough, stride * height within size).
bool IsWellFormed(const PixelRows& rows);

// The runs of non-key pixels, row by row, left to right. Empty for a malformed buffer.
std::vector<PixelRun> ExtractRuns(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16);

// Appends the runs of one row of `width` pixels at `row` (rowBytes available there) as row y.
// Nothing for an unsupported depth or a row shorter than width pixels.
void AppendRowRuns(const std::uint8_t* row, std::size_t rowBytes, int width, int bitsPerPixel, int y,
                   std::uint32_t keyColour, std::uint16_t key16, std::vector<PixelRun>& runs);

// Rows [top, bottom) with the same columns [left, right).
struct PixelBlock {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  friend bool operator==(const PixelBlock&, const PixelBlock&) = default;
};

// The same pixels as `runs` (in the order ExtractRuns gives them), with each run of a row
// merged into the block above it when the row above has exactly the same runs. An outline
// is mostly rows that repeat, so this gives far fewer rectangles.
std::vector<PixelBlock> MergeRepeatedRows(const std::vector<PixelRun>& runs);

}  // namespace kd

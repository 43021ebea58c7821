#include "ui/skin/Resample.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

namespace kd::skin {

// Bilinear filtering with pixel centres aligned: target pixel t samples the source at
// (t + 0.5) * source / target - 0.5, clamped to the edges. The two passes are separable: each
// source row is filtered across once into target-wide sums, then each target row blends the
// two filtered rows it falls between.
//
// Weights are sixteenths of a pixel, so that both passes fit two channels in each 32-bit word
// (a 16-bit lane per channel; a channel's sum is at most 255 * 16 * 16 < 65536): two
// multiplications a pixel and pass, on a processor without vector instructions. Nothing is
// rounded until the end, so sums are exact multiples of what they sample: a pixel of uniform
// neighbours comes out exactly as they are, and the same size gives the same pixels.
namespace {

constexpr int kWeightBits = 4;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;
constexpr std::uint32_t kFullSum = kWeightOne * kWeightOne;  // both passes' weights multiplied
constexpr std::uint32_t kLanes = 0x00FF00FF;                 // two channels a byte wide in 16-bit lanes
constexpr std::uint32_t kLaneHalf = (kFullSum / 2) * 0x00010001;

// Where one target column (or row) samples: two source pixels and the second one's weight.
struct Tap {
  std::size_t first = 0;  // pixel index for columns, row index for rows
  std::size_t second = 0;
  std::uint32_t weight = 0;  // 0 .. kWeightOne - 1
};

std::vector<Tap> Taps(int source, int target) {
  std::vector<Tap> taps(static_cast<std::size_t>(target));
  const std::int64_t s = source, d = target;
  for (std::int64_t t = 0; t < d; ++t) {
    // Position in 1/kWeightOne of a source pixel: ((2t + 1) * s - d) / 2d, rounded to nearest.
    const std::int64_t numerator = ((2 * t + 1) * s - d) * kWeightOne;
    const std::int64_t position = numerator <= 0 ? 0 : (numerator + d) / (2 * d);
    std::int64_t first = position >> kWeightBits;
    std::uint32_t weight = static_cast<std::uint32_t>(position & (kWeightOne - 1));
    if (first >= s - 1) {
      first = s - 1;
      weight = 0;
    }
    const std::int64_t second = weight ? first + 1 : first;
    taps[static_cast<std::size_t>(t)] = {static_cast<std::size_t>(first), static_cast<std::size_t>(second), weight};
  }
  return taps;
}

std::uint32_t PixelAt(const std::uint8_t* row, std::size_t x) {
  std::uint32_t v;
  std::memcpy(&v, row + x * 4, 4);  // blue in the low byte: the rows are little-endian, as every target of ours
  return v;
}

// A filtered pixel: blue and red sums in `even`, green and alpha sums in `odd`, low lane first.
struct Sums {
  std::uint32_t even = 0;
  std::uint32_t odd = 0;
};

// a * (kWeightOne - w) + b * w, lane by lane, for words of two 16-bit lanes whose results stay
// within their lanes: as a * kWeightOne + (b - a) * w the lanes may borrow from each other on
// the way, but the sum of the lanes' results is exact modulo 2^32, so each lane ends right.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) { return (a << kWeightBits) + (b - a) * w; }

// One source row of 4-byte pixels filtered across into target-wide sums.
void FilterRow(const std::uint8_t* in, const std::vector<Tap>& columns, Sums* out) {
  for (const Tap& tap : columns) {
    const std::uint32_t a = PixelAt(in, tap.first), b = PixelAt(in, tap.second);
    out->even = Blend(a & kLanes, b & kLanes, tap.weight);
    out->odd = Blend((a >> 8) & kLanes, (b >> 8) & kLanes, tap.weight);
    ++out;
  }
}

// The pixel of rounded sums, blue in the low byte.
std::uint32_t Rounded(std::uint32_t even, std::uint32_t odd) {
  return (((even + kLaneHalf) >> (2 * kWeightBits)) & kLanes) |
         ((((odd + kLaneHalf) >> (2 * kWeightBits)) & kLanes) << 8);
}

// Whether a size's filtered rows fit in the address range (they are twice as wide as its pixels).
bool FitsFiltered(Size size) {
  return RowBytes<std::size_t>(static_cast<std::uint32_t>(size.width), 8 * sizeof(Sums)).has_value();
}

// One target row from the two filtered rows it falls between, `weight` the lower one's.
template <typename Store>
void BlendRows(const Sums* upper, const Sums* lower, std::size_t width, std::uint32_t weight, std::uint8_t* out,
               Store store) {
  for (const Sums* end = upper + width; upper != end; ++upper, ++lower, out += 4) {
    const std::uint32_t pixel = store(Blend(upper->even, lower->even, weight), Blend(upper->odd, lower->odd, weight));
    std::memcpy(out, &pixel, 4);
  }
}

// Runs both passes into `out` (target's pixels). sourceRow(y) gives source row y as 4-byte
// pixels; store(even, odd) gives one target pixel from its sums (each channel at most
// 255 * kFullSum).
template <typename SourceRow, typename Store>
void Resample(Size source, Size target, std::uint8_t* out, SourceRow sourceRow, Store store) {
  const std::vector<Tap> columns = Taps(source.width, target.width);
  const std::vector<Tap> rows = Taps(source.height, target.height);
  const auto width = static_cast<std::size_t>(target.width);
  std::vector<Sums> upper(width), lower(width);
  std::size_t upperIndex = static_cast<std::size_t>(-1), lowerIndex = static_cast<std::size_t>(-1);
  for (const Tap& row : rows) {
    // Target rows move down the source, so a filtered row is kept while the next target row
    // still samples it.
    if (row.first != upperIndex) {
      if (row.first == lowerIndex) {
        std::swap(upper, lower);
        std::swap(upperIndex, lowerIndex);
      } else {
        FilterRow(sourceRow(row.first), columns, upper.data());
        upperIndex = row.first;
      }
    }
    if (row.second != lowerIndex) {
      FilterRow(sourceRow(row.second), columns, lower.data());
      lowerIndex = row.second;
    }
    BlendRows(upper.data(), lower.data(), width, row.weight, out, store);
    out += width * 4;
  }
}

// Source pixels of a keyed bitmap as 4-byte pixels: blue, green, red and 1 for a pixel of the
// art, all 0 for a key pixel. Filtered, the fourth channel is then the share of art sampled
// (kFullSum: all art) and the colours are sums over art pixels only.
class KeyedRowReader {
 public:
  KeyedRowReader(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16)
      : m_rows(rows),
        m_key16(key16),
        // keyColour is b0 * 65536 + b1 * 256 + b2; read little-endian the bytes are b0 | b1 << 8 | b2 << 16.
        // A keyColour above 24 bits matches no pixel.
        m_key24(keyColour > 0xFFFFFF ? 0xFFFFFFFF
                                     : ((keyColour >> 16) & 0xFF) | (keyColour & 0xFF00) | ((keyColour & 0xFF) << 16)),
        m_row(static_cast<std::size_t>(rows.width) * 4) {}

  const std::uint8_t* operator()(std::size_t y) {
    const std::uint8_t* in = m_rows.data + y * m_rows.stride;
    std::uint8_t* out = m_row.data();
    const int width = m_rows.width;
    switch (m_rows.bitsPerPixel) {
      case 16:
        for (int x = 0; x < width; ++x, in += 2, out += 4) {
          const std::uint32_t v = in[0] | (static_cast<std::uint32_t>(in[1]) << 8);
          if (v == m_key16) {
            Clear(out);
          } else {  // 5-6-5, each field widened to 8 bits by repeating its top bits
            const std::uint32_t r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
            Set(out, static_cast<std::uint8_t>((b << 3) | (b >> 2)), static_cast<std::uint8_t>((g << 2) | (g >> 4)),
                static_cast<std::uint8_t>((r << 3) | (r >> 2)));
          }
        }
        break;
      case 24:
        for (int x = 0; x < width; ++x, in += 3, out += 4) Copy(in, out);
        break;
      default:
        for (int x = 0; x < width; ++x, in += 4, out += 4) Copy(in, out);
        break;
    }
    return m_row.data();
  }

 private:
  static void Clear(std::uint8_t* out) { out[0] = out[1] = out[2] = out[3] = 0; }
  static void Set(std::uint8_t* out, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    out[0] = b;
    out[1] = g;
    out[2] = r;
    out[3] = 1;
  }
  void Copy(const std::uint8_t* in, std::uint8_t* out) const {
    const std::uint32_t v =
        in[0] | (static_cast<std::uint32_t>(in[1]) << 8) | (static_cast<std::uint32_t>(in[2]) << 16);
    if (v == m_key24) {
      Clear(out);
    } else {
      Set(out, in[0], in[1], in[2]);
    }
  }

  const PixelRows& m_rows;
  const std::uint32_t m_key16;
  const std::uint32_t m_key24;
  std::vector<std::uint8_t> m_row;
};

// A keyed pixel from its sums: the key where less than half of what it samples is art, else
// the colour of the art it samples, never the key itself.
std::uint32_t KeyedPixel(std::uint32_t even, std::uint32_t odd, std::uint32_t key) {
  const std::uint32_t art = odd >> 16;  // the fourth channel: 0 .. kFullSum
  std::uint32_t pixel;
  if (art == kFullSum) {
    pixel = Rounded(even, odd) & 0xFFFFFF;
  } else if (art < kFullSum / 2) {
    return key;
  } else {  // on the outline's edge: the average over the art pixels sampled
    const std::uint32_t blue = even & 0xFFFF, red = even >> 16, green = odd & 0xFFFF;
    pixel = (blue + art / 2) / art | ((green + art / 2) / art) << 8 | ((red + art / 2) / art) << 16;
  }
  // Art colours that round to the key would be cut out of the outline: move such a pixel off
  // the key by the least step.
  return pixel == key ? pixel ^ 0x100 : pixel;
}

// The bytes of target's pixels when the inputs can be resampled; nullopt when they are refused.
std::optional<std::size_t> PremultipliedTargetBytes(std::span<const std::uint8_t> pixels, Size source, Size target) {
  const std::optional<std::size_t> in = Bgra32Bytes(source);
  if (!in || pixels.size() < *in || !FitsFiltered(target)) return std::nullopt;
  return Bgra32Bytes(target);
}

std::optional<std::size_t> KeyedTargetBytes(const PixelRows& rows, Size target) {
  // The source is read as 4-byte pixels too, so its size must fit that form as well.
  if (!IsWellFormed(rows) || !Bgra32Bytes({rows.width, rows.height}) || !FitsFiltered(target)) return std::nullopt;
  return Bgra32Bytes(target);
}

void RunPremultiplied(std::span<const std::uint8_t> pixels, Size source, Size target, std::uint8_t* out) {
  const std::uint8_t* data = pixels.data();
  const std::size_t stride = static_cast<std::size_t>(source.width) * 4;
  // Every colour sum is at most the alpha sum, and they round alike: still premultiplied.
  Resample(
      source, target, out, [data, stride](std::size_t y) { return data + y * stride; },
      [](std::uint32_t even, std::uint32_t odd) { return Rounded(even, odd); });
}

void RunKeyed(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16, Size target, std::uint8_t* out) {
  // The key as a stored pixel: blue, green, red, then the fourth byte 0.
  const std::uint32_t key = ((keyColour >> 16) & 0xFF) | (keyColour & 0xFF00) | ((keyColour & 0xFF) << 16);
  Resample({rows.width, rows.height}, target, out, KeyedRowReader(rows, keyColour, key16),
           [key](std::uint32_t even, std::uint32_t odd) { return KeyedPixel(even, odd, key); });
}

}  // namespace

std::optional<std::size_t> Bgra32Bytes(Size size) {
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  const std::optional<std::size_t> rowBytes = RowBytes<std::size_t>(static_cast<std::uint32_t>(size.width), 32);
  const auto height = static_cast<std::size_t>(size.height);
  if (!rowBytes || *rowBytes > static_cast<std::size_t>(-1) / height) return std::nullopt;
  return *rowBytes * height;
}

Bgra32Image ResamplePremultiplied(std::span<const std::uint8_t> pixels, Size source, Size target) {
  const std::optional<std::size_t> bytes = PremultipliedTargetBytes(pixels, source, target);
  if (!bytes) return {};
  Bgra32Image image{target.width, target.height, std::vector<std::uint8_t>(*bytes)};
  RunPremultiplied(pixels, source, target, image.pixels.data());
  return image;
}

Bgra32Image ResampleKeyed(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16, Size target) {
  const std::optional<std::size_t> bytes = KeyedTargetBytes(rows, target);
  if (!bytes) return {};
  Bgra32Image image{target.width, target.height, std::vector<std::uint8_t>(*bytes)};
  RunKeyed(rows, keyColour, key16, target, image.pixels.data());
  return image;
}

bool ResampleKeyedInto(const PixelRows& rows, std::uint32_t keyColour, std::uint16_t key16, Size target,
                       std::span<std::uint8_t> out) {
  const std::optional<std::size_t> bytes = KeyedTargetBytes(rows, target);
  if (!bytes || out.size() < *bytes) return false;
  RunKeyed(rows, keyColour, key16, target, out.data());
  return true;
}

}  // namespace kd::skin

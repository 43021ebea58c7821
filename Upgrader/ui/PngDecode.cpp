#include "ui/PngDecode.h"

#include <spng.h>

#include <memory>
#include <utility>

#include "ui/AlphaBlend.h"

namespace kd {
namespace {

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using ScopedContext = std::unique_ptr<spng_ctx, ContextFree>;

// Memory for what the decoder keeps besides the pixels (text, colour profiles, ...): the skin
// needs none of it, so a little is plenty, and a chunk that inflates to more fails the decode.
constexpr std::size_t kChunkCacheLimit = 1 << 20;

bool HasTransparency(spng_ctx* ctx, const spng_ihdr& ihdr) {
  if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA || ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA) {
    return true;
  }
  spng_trns trns{};
  return spng_get_trns(ctx, &trns) == 0;
}

}  // namespace

std::optional<DecodedPng> DecodePng(std::span<const std::uint8_t> bytes) {
  ScopedContext ctx(spng_ctx_new(0));
  if (!ctx || bytes.empty()) return std::nullopt;
  spng_ctx* c = ctx.get();
  if (spng_set_image_limits(c, kMaxPngSide, kMaxPngSide) != 0 ||
      spng_set_chunk_limits(c, bytes.size(), kChunkCacheLimit) != 0 ||
      spng_set_png_buffer(c, bytes.data(), bytes.size()) != 0) {
    return std::nullopt;
  }
  spng_ihdr ihdr{};
  if (spng_get_ihdr(c, &ihdr) != 0) return std::nullopt;  // also enforces the image limits

  std::size_t size = 0;
  if (spng_decoded_image_size(c, SPNG_FMT_RGBA8, &size) != 0 ||
      size != static_cast<std::size_t>(ihdr.width) * ihdr.height * 4) {
    return std::nullopt;
  }
  DecodedPng image;
  image.width = static_cast<int>(ihdr.width);
  image.height = static_cast<int>(ihdr.height);
  image.bgra.resize(size);
  if (spng_decode_image(c, image.bgra.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) return std::nullopt;
  // The rows end before the last IDAT chunk does: read on to IEND, so that chunk's CRC and
  // everything after it are checked too.
  if (spng_decode_chunks(c) != 0) return std::nullopt;
  image.hasAlpha = HasTransparency(c, ihdr);

  for (std::size_t i = 0; i < size; i += 4) std::swap(image.bgra[i], image.bgra[i + 2]);
  if (image.hasAlpha) Premultiply(image.bgra);
  return image;
}

}  // namespace kd

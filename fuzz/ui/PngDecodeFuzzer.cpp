// Any bytes into the skin's PNG decoder, as they come and once more with every chunk's CRC
// put right (most mutations break a CRC, and the decoder stops at the first bad one; the
// repaired copy carries them on into decompression, filtering and the pixel conversion).
// Whatever the decoder returns must hold together: sides within the limit, exactly
// width * height pixels, and pixels the alpha blend can take (premultiplied colours never above
// their alpha; alpha 255 throughout an image without transparency).
#include <zlib.h>

#include <cstdlib>
#include <vector>

#include "ui/PngDecode.h"

namespace {

void Check(std::span<const std::uint8_t> bytes) {
  const auto image = kd::DecodePng(bytes);
  if (!image) return;
  if (image->width < 1 || image->height < 1 || image->width > static_cast<int>(kd::kMaxPngSide) ||
      image->height > static_cast<int>(kd::kMaxPngSide)) {
    std::abort();
  }
  if (image->bgra.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
    std::abort();
  }
  for (std::size_t i = 0; i < image->bgra.size(); i += 4) {
    const std::uint8_t a = image->bgra[i + 3];
    if (!image->hasAlpha && a != 255) std::abort();
    if (image->bgra[i] > a || image->bgra[i + 1] > a || image->bgra[i + 2] > a) std::abort();
  }
}

// Rewrites the CRC of every whole chunk after the signature; false when none changed.
bool RepairCrcs(std::vector<std::uint8_t>& png) {
  bool changed = false;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::size_t length =
        (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) | (std::size_t{png[at + 2]} << 8) | png[at + 3];
    if (length > png.size() - at - 12) break;
    const std::size_t crcAt = at + 8 + length;
    const auto crc = static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
      if (png[crcAt + i] != byte) changed = true;
      png[crcAt + i] = byte;
    }
    at = crcAt + 4;
  }
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check({data, size});
  std::vector<std::uint8_t> repaired(data, data + size);
  if (RepairCrcs(repaired)) Check(repaired);
  return 0;
}

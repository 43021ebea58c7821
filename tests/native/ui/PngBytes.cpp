/*
 * Builds PNG files in memory for decoder tests. MakePng writes the signature and then one Chunk
 * each for IHDR, the optional PLTE and tRNS, a single IDAT of zlib-compressed scanlines, and IEND.
 * FindChunk walks a file's chunks by their length fields to give a chunk's offset.
 */
#include "PngBytes.h"

#include <zlib.h>

#include <stdexcept>

namespace kdtest {
namespace {

// Big-endian, as PNG stores every length and header number.
void PutU32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

Bytes Compressed(const Bytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

}  // namespace

Bytes Chunk(const std::string& type, const Bytes& data) {
  Bytes out;
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and data but not the four-byte length before them.
  const uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4));
  PutU32(out, static_cast<std::uint32_t>(crc));
  return out;
}

Bytes MakePng(const PngParts& p) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr;
  PutU32(ihdr, p.width);
  PutU32(ihdr, p.height);
  // Compression and filter method are both 0, the only ones PNG defines.
  ihdr.insert(ihdr.end(), {p.bitDepth, p.colourType, 0, 0, p.interlace});
  auto append = [&png](const Bytes& chunk) { png.insert(png.end(), chunk.begin(), chunk.end()); };
  append(Chunk("IHDR", ihdr));
  if (!p.plte.empty()) append(Chunk("PLTE", p.plte));
  if (!p.trns.empty()) append(Chunk("tRNS", p.trns));
  append(Chunk("IDAT", Compressed(p.scanlines)));
  append(Chunk("IEND", {}));
  return png;
}

std::size_t FindChunk(const Bytes& png, const std::string& type) {
  std::size_t at = 8;
  // Stops when fewer than twelve bytes (a chunk's length, type and CRC) remain, so a length
  // running past the end ends the walk at the next check.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    if (std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                    png.begin() + static_cast<std::ptrdiff_t>(at + 8)) == type) {
      return at;
    }
    at += 12 + std::size_t{length};
  }
  return std::string::npos;
}

}  // namespace kdtest

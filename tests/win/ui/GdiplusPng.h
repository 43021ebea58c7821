#pragma once
// The system's PNG decoding through GDI+, done the way the launcher once loaded its PNG
// resources: the yardstick the launcher's own decoder is held to.
#include <cstdint>
#include <optional>
#include <span>

#include "ui/PngDecode.h"

namespace kdtest {

// Decodes with GDI+ into 32-bit ARGB when the decoded format has alpha, else 32-bit RGB, rows
// top to bottom; premultiplied (as the launcher did after loading) unless asked not to.
std::optional<kd::DecodedPng> DecodeWithGdiplus(std::span<const std::uint8_t> bytes, bool premultiply = true);

}  // namespace kdtest

#pragma once
// Conversion between the ANSI texts that function objects carry and the UTF-16 text on the wire.
// The Windows build plugs in the framework's code-page conversion; the portable default maps bytes
// to the first 256 code points, which is enough for the native tests.
#include <cstdint>
#include <string>
#include <string_view>

namespace kd::portal {

class AnsiCodec {
public:
  virtual ~AnsiCodec() = default;
  // codePage 0 means the system's ANSI code page.
  virtual std::u16string ToWide(std::string_view text, uint32_t codePage) const = 0;
  virtual std::string ToAnsi(std::u16string_view text, uint32_t codePage) const = 0;
};

// Bytes 0-255 as code points 0-255; code points above 255 become '?'.
class Latin1Codec final : public AnsiCodec {
public:
  std::u16string ToWide(std::string_view text, uint32_t codePage) const override;
  std::string ToAnsi(std::u16string_view text, uint32_t codePage) const override;
};

const AnsiCodec& DefaultAnsiCodec();

}  // namespace kd::portal

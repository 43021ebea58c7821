#pragma once
// The portal's ANSI texts through the framework's code-page conversion, with the system
// converter's default handling of characters that the code page cannot represent.
#include "portal/AnsiCodec.h"

namespace kd::portal {

class WinAnsiCodec final : public AnsiCodec {
public:
  std::u16string ToWide(std::string_view text, uint32_t codePage) const override;
  std::string ToAnsi(std::u16string_view text, uint32_t codePage) const override;
};

const AnsiCodec& SystemAnsiCodec();

}  // namespace kd::portal

/*
 * Adapts the framework's narrow and wide conversions to the portal's AnsiCodec interface and
 * supplies one shared instance.
 */
#include "portal/win/WinAnsiCodec.h"

#include <string>

#include "framework/TextConvert.h"

namespace kd::portal {

// wchar_t and char16_t are both UTF-16 code units on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::u16string WinAnsiCodec::ToWide(std::string_view text, uint32_t codePage) const {
  const std::wstring wide = NarrowToWide(text, codePage);
  return std::u16string(wide.begin(), wide.end());
}

std::string WinAnsiCodec::ToAnsi(std::u16string_view text, uint32_t codePage) const {
  // The UTF-16 units are reread as wchar_t without copying, which the size check above allows.
  return WideToNarrow(std::wstring_view(reinterpret_cast<const wchar_t*>(text.data()), text.size()), codePage);
}

// Created on the first call through function-local static initialization and kept for the life of
// the process.
const AnsiCodec& SystemAnsiCodec() {
  static const WinAnsiCodec codec;
  return codec;
}

}  // namespace kd::portal

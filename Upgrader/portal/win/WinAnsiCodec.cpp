#include "portal/win/WinAnsiCodec.h"

#include <windows.h>

#include <climits>

namespace kd::portal {

std::u16string WinAnsiCodec::ToWide(std::string_view text, uint32_t codePage) const {
  if (text.empty() || text.size() > INT_MAX / 2) return {};
  const int bytes = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(codePage, 0, text.data(), bytes, nullptr, 0);
  if (units <= 0) return {};
  std::u16string out(static_cast<size_t>(units), u'\0');
  MultiByteToWideChar(codePage, 0, text.data(), bytes, reinterpret_cast<wchar_t*>(out.data()), units);
  return out;
}

std::string WinAnsiCodec::ToAnsi(std::u16string_view text, uint32_t codePage) const {
  if (text.empty() || text.size() > INT_MAX / 4) return {};
  const int units = static_cast<int>(text.size());
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int bytes = WideCharToMultiByte(codePage, 0, wide, units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, 0, wide, units, out.data(), bytes, nullptr, nullptr);
  return out;
}

const AnsiCodec& SystemAnsiCodec() {
  static const WinAnsiCodec codec;
  return codec;
}

}  // namespace kd::portal

/*
 * Latin-1 conversion that serves as the default AnsiCodec; the code page argument is ignored.
 */
#include "portal/AnsiCodec.h"

namespace kd::portal {

std::u16string Latin1Codec::ToWide(std::string_view text, uint32_t /*codePage*/) const {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return out;
}

std::string Latin1Codec::ToAnsi(std::u16string_view text, uint32_t /*codePage*/) const {
  std::string out;
  out.reserve(text.size());
  // Units above 0xFF have no Latin-1 byte and become '?', so U+20AC gives '?'.
  for (char16_t u : text) out.push_back(u <= 0xFF ? static_cast<char>(u) : '?');
  return out;
}

const AnsiCodec& DefaultAnsiCodec() {
  static const Latin1Codec codec;
  return codec;
}

}  // namespace kd::portal

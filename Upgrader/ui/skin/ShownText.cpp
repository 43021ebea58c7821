/*
 * Returns at most kShownTextChars characters, stopping early at a terminator, so short strings are
 * not read past their end.
 */
#include "ui/skin/ShownText.h"

namespace kd {

std::string_view ShownPart(const char* text) {
  if (!text) return {};
  std::size_t n = 0;
  while (n < kShownTextChars && text[n] != '\0') ++n;
  return {text, n};
}

}  // namespace kd

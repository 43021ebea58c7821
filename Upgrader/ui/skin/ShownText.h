#pragma once
// The language selector shows language codes: at most the first three characters of a text,
// on its face and in its list.
#include <string_view>

namespace kd {

inline constexpr std::size_t kShownTextChars = 3;

// The part of `text` that is drawn; empty for null.
std::string_view ShownPart(const char* text);

}  // namespace kd

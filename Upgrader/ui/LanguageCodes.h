#pragma once
// Language codes ("ENG", "DEU", ...): their length and the code a system language gives. The
// language switch handed to the game is the game start's (start/StartSwitch.h).
#include <cstddef>
#include <string_view>

namespace kd {

// A language code has three characters; values read from the language files are cut there.
inline constexpr std::size_t kLanguageCodeChars = 3;

// The code for a system language id: its low 10 bits (the primary language) give "DEU" (0x07),
// "ITA" (0x10), "POL" (0x15) or "TUR" (0x1F); every other id gives "ENG".
std::string_view SystemLanguageCode(unsigned languageId);

}  // namespace kd

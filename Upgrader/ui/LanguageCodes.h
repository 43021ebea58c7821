#pragma once
// Language codes ("ENG", "DEU", ...) and what depends on nothing but the code itself: the code
// a system language gives and the language switch handed to the game.
#include <optional>
#include <string_view>

namespace kd {

// A language code has three characters; values read from the language files are cut there.
inline constexpr std::size_t kLanguageCodeChars = 3;

// The code for a system language id: its low 10 bits (the primary language) give "DEU" (0x07),
// "ITA" (0x10), "POL" (0x15) or "TUR" (0x1F); every other id gives "ENG".
std::string_view SystemLanguageCode(unsigned languageId);

// The game's language switch, such as " --lc=DE". The code is compared ignoring letter case
// with ENG, TUR, DEU, ITA, POL, ARB and SCN; any other code, and no code, gives " --lc=EN".
std::string_view GetStartSwitch(std::optional<std::string_view> code);

}  // namespace kd

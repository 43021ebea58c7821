#pragma once
// The language switch the game is started with, by the language code the player chose.
#include <optional>
#include <string_view>

namespace kd {

// " --lc=DE" and the like. The code is compared ignoring letter case with ENG, TUR, DEU, ITA,
// POL, ARB and SCN; any other code, and no code, gives " --lc=EN".
std::string_view GetStartSwitch(std::optional<std::string_view> code);

}  // namespace kd

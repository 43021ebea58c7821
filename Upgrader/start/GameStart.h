#pragma once
// What pressing Game Start does, decided without touching the system: nothing while the version
// service reports maintenance; otherwise the game is started with the whole command line below,
// and the main window ends with OK whether or not the game started.
#include <optional>
#include <string>
#include <string_view>

#include "start/LaunchState.h"

namespace kd {

// The game's command line for the chosen language (none chosen: English), or nothing under
// maintenance (a `maintenance` other than 0).
std::optional<std::string> GameStartCommandLine(int maintenance, std::optional<std::string_view> languageCode,
                                                const LaunchState& launch);

}  // namespace kd

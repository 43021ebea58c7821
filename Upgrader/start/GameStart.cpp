/*
 * Yields the game's command line unless maintenance is flagged, with the language's start switch
 * and the launcher's argument tail joined as the first argument.
 */
#include "start/GameStart.h"

#include "start/GameCommandLine.h"
#include "start/StartSwitch.h"

namespace kd {

std::optional<std::string> GameStartCommandLine(int maintenance, std::optional<std::string_view> languageCode,
                                                const LaunchState& launch) {
  if (maintenance != 0) return std::nullopt;
  return GameCommandLine(FormatFirstArgument(GetStartSwitch(languageCode), launch.argumentTail), launch);
}

}  // namespace kd

/*
 * Parses the ANSI command line once into owned tokens, the argument tail and the -hxl flag.
 */
#include "start/LaunchState.h"

#include "start/CommandLine.h"

namespace kd {

bool LaunchState::HasPassport() const {
  for (const std::string& token : tokens) {
    if (std::string_view(token).starts_with(kPassportPrefix)) return true;
  }
  return false;
}

LaunchState ParseLaunchState(std::string commandLineAnsi, std::wstring commandLine) {
  LaunchState state;
  state.commandLine = std::move(commandLine);
  state.commandLineAnsi = std::move(commandLineAnsi);
  // The tokens are copied out of the views SplitTokens returns, so the state stays valid on its
  // own when it is moved or copied.
  for (std::string_view token : SplitTokens(state.commandLineAnsi)) state.tokens.emplace_back(token);
  state.argumentTail = std::string(ArgumentTail(state.commandLineAnsi));
  state.hxlSwitch = HasHxlSwitch(state.commandLineAnsi) ? 1 : 0;
  return state;
}

}  // namespace kd

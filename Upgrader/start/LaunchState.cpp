#include "start/LaunchState.h"

#include "start/CommandLine.h"

namespace kd {

bool LaunchState::HasPassport() const {
  for (const std::string& token : tokens) {
    if (std::string_view(token).starts_with(kPassportPrefix)) return true;
  }
  return false;
}

std::string_view LaunchState::ProgramPath() const {
  return tokens.empty() ? std::string_view{} : std::string_view(tokens.front());
}

LaunchState ParseLaunchState(std::string commandLineAnsi) {
  LaunchState state;
  state.commandLineAnsi = std::move(commandLineAnsi);
  for (std::string_view token : SplitTokens(state.commandLineAnsi)) state.tokens.emplace_back(token);
  state.argumentTail = std::string(ArgumentTail(state.commandLineAnsi));
  state.hxlSwitch = HasHxlSwitch(state.commandLineAnsi) ? 1 : 0;
  return state;
}

}  // namespace kd

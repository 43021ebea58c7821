#pragma once
// The stand-in service's command line:
//
//   kd-versionservice --dir DIR [--port N] [--lifetime SECONDS]
//
// Each value is read whole and checked; a wrong one is named, never guessed at.
#include <optional>
#include <string>
#include <vector>

namespace kd::standin {

struct ServiceOptions {
  std::string dir;
  int port = 0;             // 0: a free port the system picks
  int lifetimeSeconds = 0;  // 0: no limit
};

struct OptionsOutcome {
  std::optional<ServiceOptions> options;  // none: error says why
  std::string error;                      // such as "--port: not a number: 'abc'"
};

// The arguments after the program name.
OptionsOutcome ParseServiceOptions(const std::vector<std::string>& args);

}  // namespace kd::standin

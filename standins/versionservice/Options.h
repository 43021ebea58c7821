#pragma once
// The stand-in service's command line:
//
//   kd-versionservice --dir DIR [--port N] [--lifetime SECONDS]
//
// Each value is read whole and checked; a wrong one is named, never guessed at.
#include <string>
#include <vector>

#include "RunOptions.h"

namespace kd::standin {

using ServiceOptions = RunOptions;
using OptionsOutcome = ParsedOptions<ServiceOptions>;

// The arguments after the program name.
OptionsOutcome ParseServiceOptions(const std::vector<std::string>& args);

}  // namespace kd::standin

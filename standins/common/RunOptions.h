#pragma once
// What every Linux stand-in's command line holds, as `--name value` pairs:
//
//   --dir DIR [--port N] [--lifetime SECONDS]
//
// A stand-in with options of its own reads them through ParseRunOptions as well. Each value is
// read whole and checked; a wrong one is named, never guessed at.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kd::standin {

struct RunOptions {
  std::string dir;          // the run folder (RunFolder.h); required
  int port = 0;             // 0: a free port the system picks
  int lifetimeSeconds = 0;  // 0: no limit
};

// A command line read: the options, or none and the reason, such as "--port: not a number: 'abc'".
template <class Options>
struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};

// Takes one of a stand-in's own options with its value; false, with `error` set, for a wrong value.
using OwnOptionReader = std::function<bool(const std::string& name, const std::string& value, std::string& error)>;

// Reads `args` (those after the program name) into `options`, handing the names in `ownNames`
// to `readOwn`. False, with `error` set, for an unknown name, a missing or wrong value, or no --dir.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error,
                     const std::vector<std::string_view>& ownNames = {}, const OwnOptionReader& readOwn = nullptr);

}  // namespace kd::standin

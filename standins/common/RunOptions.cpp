#include "RunOptions.h"

#include <algorithm>
#include <climits>

#include "OptionNumber.h"

namespace kd::standin {

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error,
                     const std::vector<std::string_view>& ownNames, const OwnOptionReader& readOwn) {
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    const bool own = std::find(ownNames.begin(), ownNames.end(), name) != ownNames.end();
    // The name is checked before its value, so an unknown name is reported even when it comes last
    // without a value.
    if (!own && name != "--dir" && name != "--port" && name != "--lifetime") {
      error = "unknown option: '" + name + "'";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = name + ": missing value";
      return false;
    }
    const std::string& value = args[i + 1];
    if (own) {
      // The caller's reader fills `error` itself when it refuses a value.
      if (!readOwn(name, value, error)) return false;
    } else if (name == "--dir") {
      options.dir = value;
    } else {
      const std::optional<int> number = name == "--port" ? ReadOptionNumber(name, value, 0, 65535, error)
                                                          : ReadOptionNumber(name, value, 0, INT_MAX, error);
      if (!number) return false;
      (name == "--port" ? options.port : options.lifetimeSeconds) = *number;
    }
  }
  // The check comes after the loop, so --dir may appear anywhere among the arguments.
  if (options.dir.empty()) {
    error = "--dir: missing";
    return false;
  }
  return true;
}

}  // namespace kd::standin

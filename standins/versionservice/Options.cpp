#include "Options.h"

#include <charconv>
#include <climits>

namespace kd::standin {
namespace {

// The number a whole value spells, within [low, high]; otherwise the reason it is refused.
std::optional<int> ReadNumber(const std::string& name, const std::string& value, int low, int high,
                              std::string& error) {
  long long number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || ec == std::errc::invalid_argument || end != value.data() + value.size()) {
    error = name + ": not a number: '" + value + "'";
    return std::nullopt;
  }
  if (ec == std::errc::result_out_of_range || number < low || number > high) {
    error = name + ": out of range (" + std::to_string(low) + " to " + std::to_string(high) + "): '" + value + "'";
    return std::nullopt;
  }
  return static_cast<int>(number);
}

}  // namespace

OptionsOutcome ParseServiceOptions(const std::vector<std::string>& args) {
  OptionsOutcome outcome;
  ServiceOptions options;
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (name != "--dir" && name != "--port" && name != "--lifetime") {
      outcome.error = "unknown option: '" + name + "'";
      return outcome;
    }
    if (i + 1 >= args.size()) {
      outcome.error = name + ": missing value";
      return outcome;
    }
    const std::string& value = args[i + 1];
    if (name == "--dir") {
      options.dir = value;
    } else {
      const std::optional<int> number = name == "--port" ? ReadNumber(name, value, 0, 65535, outcome.error)
                                                          : ReadNumber(name, value, 0, INT_MAX, outcome.error);
      if (!number) return outcome;
      (name == "--port" ? options.port : options.lifetimeSeconds) = *number;
    }
  }
  if (options.dir.empty()) {
    outcome.error = "--dir: missing";
    return outcome;
  }
  outcome.options = std::move(options);
  return outcome;
}

}  // namespace kd::standin

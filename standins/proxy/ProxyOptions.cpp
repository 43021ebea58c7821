#include "ProxyOptions.h"

#include <charconv>
#include <climits>

namespace kd::standin {
namespace {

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

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

ProxyOptionsOutcome ParseProxyOptions(const std::vector<std::string>& args) {
  ProxyOptionsOutcome outcome;
  ProxyOptions options;
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (name != "--dir" && name != "--port" && name != "--lifetime" && name != "--route" && name != "--auth") {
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
    } else if (name == "--auth") {
      if (value != "ntlm") {
        outcome.error = "--auth: only 'ntlm' is known: '" + value + "'";
        return outcome;
      }
      options.requireNtlm = true;
    } else if (name == "--route") {
      const size_t eq = value.find('=');
      if (eq == std::string::npos || eq == 0) {
        outcome.error = "--route: not HOST=PORT: '" + value + "'";
        return outcome;
      }
      const std::optional<int> port = ReadNumber(name, value.substr(eq + 1), 1, 65535, outcome.error);
      if (!port) return outcome;
      options.routes[Lower(value.substr(0, eq))] = *port;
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

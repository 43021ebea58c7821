/*
 * Reads a command-line value as a whole number within given bounds. It parses the value into a
 * long long first, so that values beyond int are reported as out of range rather than wrapped.
 */
#include "OptionNumber.h"

#include <charconv>

namespace kd::standin {

std::optional<int> ReadOptionNumber(const std::string& name, const std::string& value, int low, int high,
                                    std::string& error) {
  long long number = 0;
  // from_chars accepts no leading blank or '+', so " 5" and "+5" count as not a number.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // "12abc" stops parsing early, and `end` falls short of the end of the text.
  if (value.empty() || ec == std::errc::invalid_argument || end != value.data() + value.size()) {
    error = name + ": not a number: '" + value + "'";
    return std::nullopt;
  }
  // Values beyond long long set result_out_of_range and are reported like any other value outside
  // [low, high].
  if (ec == std::errc::result_out_of_range || number < low || number > high) {
    error = name + ": out of range (" + std::to_string(low) + " to " + std::to_string(high) + "): '" + value + "'";
    return std::nullopt;
  }
  return static_cast<int>(number);
}

}  // namespace kd::standin

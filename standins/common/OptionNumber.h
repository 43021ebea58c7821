#pragma once
// Whole-number values on the stand-ins' command lines (--port, --lifetime, a route's port).
#include <optional>
#include <string>

namespace kd::standin {

// The number `value` spells whole, within [low, high]. Otherwise none, and `error` names the
// option and the value: "--port: not a number: 'abc'", "--port: out of range (0 to 65535): '70000'".
std::optional<int> ReadOptionNumber(const std::string& name, const std::string& value, int low, int high,
                                    std::string& error);

}  // namespace kd::standin

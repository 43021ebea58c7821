#pragma once
// The text shown when the version service cannot be reached.
#include <cstddef>
#include <string>
#include <string_view>

namespace kd::version {

// The message is formatted into a fixed buffer of this size and cut to fit.
inline constexpr std::size_t kConnectFailureBufferSize = 260;

// Puts address and errorText in place of the first and second "%s" of the string-table
// pattern. Only "%s" is substituted (the pattern is never used as a format string), so a
// changed translation cannot read arguments that are not there. "%%" gives "%".
std::string FormatConnectFailure(std::string_view pattern, std::string_view address, std::string_view errorText);

}  // namespace kd::version

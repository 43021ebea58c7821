#pragma once
// The launcher's reading of its command line. Tokens are separated by spaces only: tabs are part
// of a token, runs of spaces count as one and quotation marks have no meaning.
#include <string>
#include <string_view>
#include <vector>

namespace kd {

inline constexpr std::string_view kHxlPrefix = "-hxl";
inline constexpr std::string_view kPassportPrefix = "/HalcyraPP:";
inline constexpr std::string_view kServerPrefix = "/Server:";

// Every token of the command line, the program path first.
std::vector<std::string_view> SplitTokens(std::string_view commandLine);

// True when a token begins with "-hxl" (exact, case-sensitive, only at the token's start).
bool HasHxlSwitch(std::string_view commandLine);

// The command line without the program name (a leading quoted name counts as one) and
// without the spaces and tabs that follow it.
std::string_view ArgumentTail(std::string_view commandLine);

}  // namespace kd

/*
 * Splits the command line into space-separated tokens and finds the argument tail after the
 * program name. Every result is a view into the caller's string, so that string must outlive it.
 */
#include "start/CommandLine.h"

namespace kd {

std::vector<std::string_view> SplitTokens(std::string_view commandLine) {
  std::vector<std::string_view> tokens;
  size_t pos = 0;
  while (pos < commandLine.size()) {
    // A line that is empty or all spaces gives no tokens.
    const size_t start = commandLine.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    size_t end = commandLine.find(' ', start);
    if (end == std::string_view::npos) end = commandLine.size();
    tokens.push_back(commandLine.substr(start, end - start));
    pos = end;
  }
  return tokens;
}

bool HasHxlSwitch(std::string_view commandLine) {
  for (std::string_view token : SplitTokens(commandLine)) {
    if (token.starts_with(kHxlPrefix)) return true;
  }
  return false;
}

std::string_view ArgumentTail(std::string_view commandLine) {
  size_t pos = 0;
  // Unlike SplitTokens, this honours a leading quote and tabs. An unclosed quote takes the whole
  // line as the name, so the tail is empty.
  if (!commandLine.empty() && commandLine[0] == '"') {
    const size_t close = commandLine.find('"', 1);
    pos = close == std::string_view::npos ? commandLine.size() : close + 1;
  } else {
    pos = commandLine.find_first_of(" \t");
    if (pos == std::string_view::npos) pos = commandLine.size();
  }
  pos = commandLine.find_first_not_of(" \t", pos);
  return pos == std::string_view::npos ? std::string_view{} : commandLine.substr(pos);
}

}  // namespace kd

#pragma once
// One line per call the stand-in receives: space-separated key=value pairs, the export first.
// Values are percent-escaped (space, '%', '=', control bytes), so a line splits on spaces and
// each pair on its first '='.
#include <string>
#include <utility>
#include <vector>

namespace hxco {

using LogFields = std::vector<std::pair<std::string, std::string>>;

std::string EscapeLogValue(const std::string& value);
std::string FormatLogLine(const LogFields& fields);

}  // namespace hxco

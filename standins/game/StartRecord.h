#pragma once
// What the program stand-ins (the game, the other launcher) record about each start: one line
// per run of space-separated key=value pairs, CR LF at its end. Values are UTF-8 with space,
// '%', '=', control bytes and DEL written as %XX, so a line splits on spaces, each pair on its
// first '=', and tabs or line breaks inside a command line survive.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kd::standin {

using RecordFields = std::vector<std::pair<std::string, std::string>>;

std::string EscapeRecordValue(std::string_view value);
std::string FormatStartRecord(const RecordFields& fields);

}  // namespace kd::standin

#pragma once
// One line per call the stand-in receives: space-separated key=value pairs, the export first,
// in the record format every stand-in of ours writes (standins/game/StartRecord.h): values are
// percent-escaped (space, '%', '=', control bytes), so a line splits on spaces and each pair on
// its first '='.
#include <string>

#include "StartRecord.h"

namespace hxco {

using LogFields = kd::standin::RecordFields;

inline std::string EscapeLogValue(const std::string& value) { return kd::standin::EscapeRecordValue(value); }
inline std::string FormatLogLine(const LogFields& fields) { return kd::standin::FormatStartRecord(fields); }

}  // namespace hxco

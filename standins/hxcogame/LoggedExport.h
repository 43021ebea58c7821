#pragma once
// The shape of every export of the stand-in: run the call, record it as one log line with its
// result, and return the result. No exception leaves it: a log line that cannot be built (no
// memory) is dropped, and the call's result stands.
#include <cstdint>
#include <string>

#include "CallLog.h"

namespace hxco {

// `body(log)` runs the call and adds its fields; `record(log)` writes the finished line. Log
// is LogFields but for tests. A log that cannot even be started refuses the call (0).
template <typename Log = LogFields, typename Body, typename Record>
int32_t LoggedExport(const char* name, Body&& body, Record&& record) noexcept {
  int32_t result = 0;
  try {
    Log log = {{"export", name}};
    bool failed = false;
    try {
      result = body(log);
    } catch (...) {
      failed = true;
      result = 0;
    }
    if (failed) log.emplace_back("error", "exception");
    log.emplace_back("result", std::to_string(result));
    record(log);
  } catch (...) {
  }
  return result;
}

}  // namespace hxco

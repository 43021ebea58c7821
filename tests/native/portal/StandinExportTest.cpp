// The stand-in's exports: every call is recorded with its result, and nothing the recording
// throws (running out of memory while building the line) crosses the export.
#include <gtest/gtest.h>

#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "LoggedExport.h"

namespace kdtest {
namespace {

// A call log that fails to allocate when the field named `failOn` is added ("export" fails
// its construction).
struct FailingLog {
  static inline std::string failOn;
  hxco::LogFields fields;

  FailingLog(std::initializer_list<std::pair<std::string, std::string>> init) : fields(init) {
    if (failOn == "export") throw std::bad_alloc();
  }
  void emplace_back(const std::string& key, const std::string& value) {
    if (key == failOn) throw std::bad_alloc();
    fields.emplace_back(key, value);
  }
};

TEST(StandinExport, RecordsEachCallWithItsResultAndLetsNothingEscape) {
  struct Case {
    const char* name;
    const char* failOn;
    bool bodyThrows;
    int32_t expected;
    std::optional<hxco::LogFields> recorded;  // nullopt: no line could be built
  };
  const Case cases[] = {
      {"plain call", "", false, 7, hxco::LogFields{{"export", "X"}, {"field", "f"}, {"result", "7"}}},
      {"body throws", "", true, 0,
       hxco::LogFields{{"export", "X"}, {"field", "f"}, {"error", "exception"}, {"result", "0"}}},
      {"no memory for the log", "export", false, 0, std::nullopt},
      // the call itself went through (a reply block may be waiting to be freed): its result stands
      {"no memory for the result field", "result", false, 7, std::nullopt},
      {"no memory for the error field", "error", true, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailingLog::failOn = c.failOn;
    std::optional<hxco::LogFields> recorded;
    int32_t result = -1;
    EXPECT_NO_THROW(result = hxco::LoggedExport<FailingLog>(
                        "X",
                        [&](FailingLog& log) -> int32_t {
                          log.emplace_back("field", "f");
                          if (c.bodyThrows) throw std::bad_alloc();
                          return 7;
                        },
                        [&](const FailingLog& log) { recorded = log.fields; }));
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(recorded, c.recorded);
  }
  FailingLog::failOn.clear();
}

TEST(StandinExport, ARecordThatThrowsKeepsTheResult) {
  int32_t result = -1;
  EXPECT_NO_THROW(result = hxco::LoggedExport(
                      "X", [](hxco::LogFields&) { return 1; },
                      [](const hxco::LogFields&) { throw std::bad_alloc(); }));
  EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace kdtest

// The record reader every Wine test relies on, against the stand-ins' own writer: values holding
// the bytes the format escapes come back exactly, and a line still being written is not read.
#include <gtest/gtest.h>

#include "StartRecord.h"
#include "support/StandinRecords.h"
#include "support/TestInstall.h"

namespace kdtest {
namespace {

TEST(StandinRecords, ReadBackExactlyWhatTheStandinsWrote) {
  const kd::standin::RecordFields game{
      {"pid", "42"},
      // Blanks, quotes, backslashes, '=', '%', an escape-like text, a tab and a line break.
      {"cmdline", "\"C:\\Program Files\\Kardune\\Engine_BE.exe\" --lc=EN 100% %41\tx\r\ny"},
      {"cwd", ""},
      {"folder", "C:\\Kard\xC3\xBCne"},
      {"trailing", "ends in %"}};
  const kd::standin::RecordFields call{{"export", "HXCO_CallHXFunction"}, {"code", "0x8015"},
                                          {"patchAddress", "http://127.0.0.1/caf\xC3\xA9?a=1&b=%2F"}};
  TempFolder folder("records");
  folder.Write("log", kd::standin::FormatStartRecord(game) + kd::standin::FormatStartRecord(call) +
                          "export=HXCO_MemoryFree block=");  // still being written

  const std::vector<StandinRecord> records = ReadStandinRecords(folder.File("log"));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], StandinRecord(game.begin(), game.end()));
  EXPECT_EQ(records[1], StandinRecord(call.begin(), call.end()));

  EXPECT_TRUE(ReadStandinRecords(folder.File("missing")).empty());
}

}  // namespace
}  // namespace kdtest

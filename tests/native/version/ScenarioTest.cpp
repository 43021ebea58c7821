// The stand-in service's scenario files and request log: what the Wine tests rely on.
#include "Scenario.h"

#include <gtest/gtest.h>

namespace kd::standin {
namespace {

TEST(ParseScenario, HeadersThenABlankLineThenTheBodyAsItIs) {
  const Scenario s = ParseScenario("status: 500\r\ncontent-type: text/html\ndelay-ms: 2500\n\n<html>\n500</html>\n");
  EXPECT_EQ(s.status, 500);
  EXPECT_EQ(s.contentType, "text/html");
  EXPECT_EQ(s.delayMs, 2500);
  EXPECT_EQ(s.body, "<html>\n500</html>\n");
}

TEST(ParseScenario, MissingPartsKeepTheDefaultReply) {
  const Scenario defaults;
  EXPECT_EQ(defaults.body, R"({"service_code":"kd_classic","Result":0,"maintenance_flag":0})");
  for (const char* text : {"", "status: 200", "delay-ms: x\nstatus: -1\nother: 1\nno colon"}) {
    SCOPED_TRACE(text);
    const Scenario s = ParseScenario(text);
    EXPECT_EQ(s.status, 200);
    EXPECT_EQ(s.delayMs, 0);
    EXPECT_EQ(s.contentType, defaults.contentType);
    EXPECT_EQ(s.body, defaults.body);
  }
  EXPECT_EQ(ParseScenario("status: 200\n\n").body, "");  // an empty body is a body
}

TEST(FormatRequestLogLine, KeepsEachRequestOnOneLine) {
  EXPECT_EQ(FormatRequestLogLine("POST", "/q?a=1", "application/x-www-form-urlencoded", "a=1&b=%2F"),
            "POST\t/q?a=1\tapplication/x-www-form-urlencoded\ta=1&b=%252F");
  EXPECT_EQ(FormatRequestLogLine("GET", "/", "", std::string("x\ty\r\n\0\xff", 7)), "GET\t/\t\tx%09y%0D%0A%00%FF");
}

}  // namespace
}  // namespace kd::standin

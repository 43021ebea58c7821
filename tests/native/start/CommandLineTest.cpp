/*
 * Checks the command-line helpers. SplitTokens cuts only on spaces and gives tabs and quotes no
 * meaning. HasHxlSwitch looks for a token that begins with the case-sensitive "-hxl". ArgumentTail
 * strips the program name, quoted or bare, and the spaces and tabs after it.
 */
#include "start/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd {
namespace {

std::vector<std::string> Tokens(std::string_view line) {
  // SplitTokens yields string_views; copying them into strings lets the results compare with
  // vectors of literals.
  std::vector<std::string> out;
  for (std::string_view t : SplitTokens(line)) out.emplace_back(t);
  return out;
}

TEST(SplitTokens, SpacesSeparateAndRunsCountAsOne) {
  EXPECT_EQ(Tokens("a.exe  -x   y"), (std::vector<std::string>{"a.exe", "-x", "y"}));
  EXPECT_EQ(Tokens("   lead trail   "), (std::vector<std::string>{"lead", "trail"}));
  // An empty or all-space line gives no tokens at all, not one empty token.
  EXPECT_TRUE(Tokens("").empty());
  EXPECT_TRUE(Tokens("     ").empty());
}

TEST(SplitTokens, TabsAndQuotesHaveNoMeaning) {
  EXPECT_EQ(Tokens("a\tb c"), (std::vector<std::string>{"a\tb", "c"}));
  EXPECT_EQ(Tokens("\"C:\\Program Files\\Up.exe\" x"),
            (std::vector<std::string>{"\"C:\\Program", "Files\\Up.exe\"", "x"}));
}

TEST(SplitTokens, PassportIsCutAtTheFirstSpaceEvenInsideQuotes) {
  const auto tokens = Tokens("Up.exe \"/HalcyraPP:abc def\" /Server:7");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[1], "\"/HalcyraPP:abc");  // the quote makes it no passport token at all
  // Without the quote, the token starts with the prefix and ends at the first space, which leaves
  // "def" a token of its own.
  EXPECT_EQ(Tokens("Up.exe /HalcyraPP:abc def")[1], "/HalcyraPP:abc");
}

TEST(HxlSwitch, OnlyATokenThatBeginsWithThePrefixCounts) {
  struct Case {
    const char* line;
    bool expected;
  } cases[] = {
      {"Up.exe -hxl", true},
      {"Up.exe -hxlX", true},
      {"Up.exe a b -hxl", true},
      {"Up.exe x-hxl", false},
      {"Up.exe -HXL", false},
      {"Up.exe -hx l", false},
      {"Up.exe\t-hxl", false},  // a tab does not separate tokens
      {"-hxl.exe", true},       // the program path is a token too
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasHxlSwitch(c.line), c.expected) << c.line;
}

TEST(HxlSwitch, LongCommandLinesAreExaminedWhole) {
  // The switch sits after more than 5000 characters, so the whole line has to be scanned.
  std::string line = "Up.exe " + std::string(5000, 'a') + " -hxl";
  EXPECT_TRUE(HasHxlSwitch(line));
}

TEST(ArgumentTail, DropsTheProgramNameAndTheBlanksAfterIt) {
  struct Case {
    const char* line;
    const char* tail;
  } cases[] = {
      {"Up.exe", ""},
      {"Up.exe  \t -hxl /Server:1", "-hxl /Server:1"},
      {"\"C:\\Program Files\\Up.exe\" /Server:1 ", "/Server:1 "},
      {"\"C:\\Program Files\\Up.exe\"/Server:1", "/Server:1"},
      {"\"unterminated quote", ""},
      {"Up.exe\tx", "x"},
      {"", ""},
  };
  // A quoted path ends at its closing quote even with no blank after it, and an unterminated quote
  // leaves no tail; unlike SplitTokens, tabs count as blanks here, and a trailing space stays in
  // the tail.
  for (const Case& c : cases) EXPECT_EQ(ArgumentTail(c.line), c.tail) << c.line;
}

}  // namespace
}  // namespace kd

/*
 * Checks DecodePercent. Each % followed by two hex digits of either case becomes that byte,
 * decoded once, while + and any % without two hex digits stay as they are, and the result ends at
 * the first zero byte.
 */
#include "version/PercentDecoding.h"

#include <gtest/gtest.h>

namespace kd::version {
namespace {

TEST(DecodePercent, DecodesPairsOfHexDigitsInEitherCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"http%3A%2F%2Fpatch.example%2Fkd%2F2308.02", "http://patch.example/kd/2308.02"},
      {"%3a%2f%7E%7e", ":/~~"},
      {"a+b%20c", "a+b c"},  // a plus sign stays a plus sign
      {"%41%42C", "ABC"},
      {"%C3%A9", "\xC3\xA9"},
      {"", ""},
      {"plain", "plain"},
      {"%25%32%46", "%2F"},  // decoded once, not again
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DecodePercent(in), out) << in;
}

TEST(DecodePercent, KeepsAPercentWithoutTwoHexDigitsAsItIs) {
  // In %%41 the first % is kept because % is not a hex digit, and the second starts %41, giving A.
  const std::pair<std::string, std::string> cases[] = {
      {"%", "%"}, {"a%", "a%"}, {"%4", "%4"}, {"a%4", "a%4"}, {"%G1", "%G1"},
      {"%1G", "%1G"}, {"100%", "100%"}, {"%%41", "%A"}, {"%-1x", "%-1x"}, {"% 41", "% 41"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DecodePercent(in), out) << in;
}

TEST(DecodePercent, EndsAtTheFirstZeroByte) {
  EXPECT_EQ(DecodePercent("abc%00def"), "abc");
  EXPECT_EQ(DecodePercent(std::string("ab\0cd", 5)), "ab");
}

}  // namespace
}  // namespace kd::version

// Text in code pages as the portal and the launcher's paths use it: the framework's
// conversions, exact and not, and the portal codec built on them.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/TextConvert.h"
#include "portal/win/WinAnsiCodec.h"

namespace kdtest {
namespace {

TEST(TextConvert, ExactConversionRefusesWhatTheCodePageCannotHold) {
  struct Case {
    const wchar_t* text;
    UINT codePage;
    std::optional<std::string> expected;
  } cases[] = {
      {L"C:\\K\u00e4rdune\\Upgrader.exe", 1252, "C:\\K\xe4rdune\\Upgrader.exe"},
      {L"What?", 1252, "What?"},  // a '?' of its own is no replacement
      {L"", 1252, ""},
      {L"C:\\\uD55C\uAD6D", 1252, std::nullopt},  // no such characters in 1252
      {L"\u0101", 1252, std::nullopt},           // a-macron: the converter's best fit is "a"
      {L"C:\\\uD55C\uAD6D", 949, "C:\\\xc7\xd1\xb1\xb9"},
      {L"K\u00e4", CP_UTF8, "K\xc3\xa4"},
      {L"\U0001F600", CP_UTF8, "\xf0\x9f\x98\x80"},
      {L"x\xD800y", CP_UTF8, std::nullopt},  // an unpaired surrogate
      {L"x", CP_UTF7, std::nullopt},          // takes no flags: cannot be told exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", case " << (&c - cases));
    EXPECT_EQ(kd::WideToNarrowExact(c.text, c.codePage), c.expected);
  }
}

TEST(TextConvert, PlainConversionKeepsTheConvertersReplacements) {
  EXPECT_EQ(kd::WideToNarrow(L"K\u00e4rdune", 1252), "K\xe4rdune");
  EXPECT_EQ(kd::WideToNarrow(L"\u0101", 1252).size(), 1u);  // best fit or default, never dropped
  EXPECT_EQ(kd::WideToNarrow(static_cast<const wchar_t*>(nullptr)), "");
  EXPECT_EQ(kd::WideToNarrow(std::wstring(L"a\0b", 3), 1252), std::string("a\0b", 3));

  EXPECT_EQ(kd::NarrowToWide("K\xe4rdune", 1252), L"K\u00e4rdune");
  EXPECT_EQ(kd::NarrowToWide("\xc7\xd1\xb1\xb9", 949), L"\uD55C\uAD6D");
  EXPECT_EQ(kd::NarrowToWide("K\xc3\xa4", CP_UTF8), L"K\u00e4");
  EXPECT_EQ(kd::NarrowToWide("", 1252), L"");
}

TEST(PortalCodec, ConvertsThroughTheGivenCodePage) {
  const kd::portal::AnsiCodec& codec = kd::portal::SystemAnsiCodec();
  EXPECT_EQ(codec.ToWide("C:\\K\xe4rdune", 1252), u"C:\\K\u00e4rdune");
  EXPECT_EQ(codec.ToAnsi(u"C:\\K\u00e4rdune", 1252), "C:\\K\xe4rdune");
  EXPECT_EQ(codec.ToWide("\xc7\xd1\xb1\xb9", 949), u"\uD55C\uAD6D");
  EXPECT_EQ(codec.ToAnsi(u"\uD55C\uAD6D", 949), "\xc7\xd1\xb1\xb9");
  EXPECT_EQ(codec.ToAnsi(u"", 1252), "");
}

}  // namespace
}  // namespace kdtest

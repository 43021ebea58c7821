/*
 * Checks three things: the version request's form body, the connect-failure text built from a
 * pattern, an address and an error text inside a fixed buffer, and the set-language address chosen
 * from a selected language code.
 */
#include <gtest/gtest.h>

#include "ui/LanguageAddresses.h"
#include "version/ConnectFailureText.h"
#include "version/VersionRequest.h"

namespace kd::version {
namespace {

constexpr const char* kPattern = "Can not connect to the server. Please try again or visit %s\nError Code = %s";

TEST(FormatRequestBody, IsTheServiceCodeAndClientVersionAsFormData) {
  EXPECT_EQ(FormatRequestBody(), "service_code=kd_classic&client_version=2308.01");
}

TEST(FormatConnectFailure, PutsTheAddressFirstAndTheErrorTextSecond) {
  EXPECT_EQ(FormatConnectFailure(kPattern, "https://a.example/x", "Couldn't connect to server"),
            "Can not connect to the server. Please try again or visit https://a.example/x\n"
            "Error Code = Couldn't connect to server");
}

TEST(FormatConnectFailure, SubstitutesOnlyTwoTextsAndNeverReadsOtherConversions) {
  // Texts fill the %s conversions in order and a third %s gets nothing; %d and %n stay as written
  // and %% becomes one %, which gives "A %d %n B  %".
  EXPECT_EQ(FormatConnectFailure("%s %d %n %s %s %%", "A", "B"), "A %d %n B  %");
  EXPECT_EQ(FormatConnectFailure("%", "A", "B"), "%");
}

TEST(FormatConnectFailure, IsCutToTheFixedBuffer) {
  const std::string text = FormatConnectFailure(kPattern, std::string(400, 'a'), "error");
  EXPECT_EQ(text.size(), kConnectFailureBufferSize - 1);
  // The pattern's first 57 characters come before its %s, so they survive while the 400-character
  // address is cut.
  EXPECT_EQ(text.substr(0, 57), std::string(kPattern).substr(0, 57));
}

TEST(GetSetLanguageAddress, ChoosesTheLocaleBySelectedCodeCaseSensitively) {
  WebEndpoints e;
  e.accountSite = "https://account.example";
  e.gameSiteRoot = "https://www.example";
  // Lower case, unknown, empty and absent codes all fall back to en-US.
  const std::pair<std::optional<std::string_view>, const char*> cases[] = {
      {std::nullopt, "en-US"}, {"ENG", "en-US"}, {"TUR", "tr-TR"}, {"DEU", "de-DE"},
      {"tur", "en-US"},        {"ITA", "en-US"}, {"", "en-US"},
  };
  for (const auto& [code, locale] : cases) {
    EXPECT_EQ(GetSetLanguageAddress(e, code), std::string("https://account.example/language/setlanguage?lang=") +
                                                  locale + "&ret=https://www.example");
  }
}

}  // namespace
}  // namespace kd::version

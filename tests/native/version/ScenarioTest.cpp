// The stand-in service's scenario files, request log, pages and options: what the Wine tests
// and ./run.sh rely on.
#include <gtest/gtest.h>

#include "Options.h"
#include "Pages.h"
#include "Scenario.h"

namespace kd::standin {
namespace {

TEST(ParseScenario, HeadersThenABlankLineThenTheBodyAsItIs) {
  // Header lines may end in CRLF or LF. After the first blank line the rest is the body, kept byte
  // for byte with its own newlines.
  const Scenario s = ParseScenario("status: 500\r\ncontent-type: text/html\ndelay-ms: 2500\n\n<html>\n500</html>\n");
  EXPECT_EQ(s.status, 500);
  EXPECT_EQ(s.contentType, "text/html");
  EXPECT_EQ(s.delayMs, 2500);
  EXPECT_EQ(s.body, "<html>\n500</html>\n");
}

TEST(ParseScenario, MissingPartsKeepTheDefaultReply) {
  const Scenario defaults;
  EXPECT_EQ(defaults.body, R"({"service_code":"kd_classic","Result":0,"maintenance_flag":0})");
  // An unreadable delay or status, an unknown key or a line without a colon is passed over, so
  // each text leaves every field at its default.
  for (const char* text : {"", "status: 200", "delay-ms: x\nstatus: -1\nother: 1\nno colon"}) {
    SCOPED_TRACE(text);
    const Scenario s = ParseScenario(text);
    EXPECT_EQ(s.status, 200);
    EXPECT_EQ(s.delayMs, 0);
    EXPECT_EQ(s.contentType, defaults.contentType);
    EXPECT_EQ(s.body, defaults.body);
  }
  // A blank line after the headers still replaces the default body, here with nothing.
  EXPECT_EQ(ParseScenario("status: 200\n\n").body, "");  // an empty body is a body
}

TEST(FormatRequestLogLine, KeepsEachRequestOnOneLine) {
  // Fields are joined by tabs, and the body is percent-escaped so it stays on one line: '%'
  // becomes %25, tab %09, CR and LF %0D%0A, and NUL and 0xFF come out as %00 and %FF.
  EXPECT_EQ(FormatRequestLogLine("POST", "/q?a=1", "application/x-www-form-urlencoded", "a=1&b=%2F"),
            "POST\t/q?a=1\tapplication/x-www-form-urlencoded\ta=1&b=%252F");
  // The string is built with an explicit length of 7 so the NUL byte and the 0xFF byte stay in it.
  EXPECT_EQ(FormatRequestLogLine("GET", "/", "", std::string("x\ty\r\n\0\xff", 7)), "GET\t/\t\tx%09y%0D%0A%00%FF");
}

TEST(BannerPage, EachLanguageHasItsOwnPageAndOthersHaveNone) {
  const struct {
    const char* lang;
    const char* htmlLang;
    const char* heading;
  } pages[] = {{"en", "en", "<h1 style=\"color:#c8a24a\">Kardune news</h1>"},
               {"de", "de", ">Kardune-Neuigkeiten</h1>"},
               {"tr", "tr", ">Kardune haberleri</h1>"}};
  for (const auto& page : pages) {
    // Each of en, de and tr gives a 200 page whose html lang attribute and heading are its own.
    const PageReply reply = BannerPage(page.lang);
    EXPECT_EQ(reply.status, 200) << page.lang;
    EXPECT_NE(reply.html.find(std::string("<html lang=\"") + page.htmlLang + "\">"), std::string::npos) << page.lang;
    EXPECT_NE(reply.html.find(page.heading), std::string::npos) << page.lang;
  }
  EXPECT_NE(BannerPage("de").html.find("Frühjahrsfeldzug"), std::string::npos);
  // Codes match case-sensitively: "EN", an unknown code, an empty one and none at all each give
  // 404.
  for (const std::optional<std::string_view> lang : {std::optional<std::string_view>("EN"), {"it"}, {""}, {}})
    EXPECT_EQ(BannerPage(lang).status, 404) << lang.value_or("(none)");
}

TEST(AccountAndPortalPages, AcceptOnlyTheQueriesTheLauncherBuilds) {
  // Only "en" opens the portal page.
  EXPECT_EQ(PortalLauncherPage("en").status, 200);
  EXPECT_EQ(PortalLauncherPage("de").status, 404);
  EXPECT_EQ(PortalLauncherPage(std::nullopt).status, 404);

  // Set-language wants a full locale such as "tr-TR" and shows its language part as the page's
  // lang. A short code, a missing return address or a javascript: one gives 400.
  const PageReply set = SetLanguagePage("tr-TR", "http://127.0.0.1:28931");
  EXPECT_EQ(set.status, 200);
  EXPECT_NE(set.html.find("<html lang=\"tr\">"), std::string::npos);
  EXPECT_NE(set.html.find("<a href=\"http://127.0.0.1:28931\">"), std::string::npos);
  EXPECT_EQ(SetLanguagePage("tr", "http://x").status, 400);
  EXPECT_EQ(SetLanguagePage("en-US", std::nullopt).status, 400);
  EXPECT_EQ(SetLanguagePage("en-US", "javascript:alert(1)").status, 400);

  // Sign-up takes only the code "kadrune-c" as spelled here, not "kardune-c", and refuses a locale
  // it does not list.
  EXPECT_EQ(SignUpPage("de-DE", "kadrune-c").status, 200);
  EXPECT_NE(SignUpPage("de-DE", "kadrune-c").html.find(">Kardune beitreten</h1>"), std::string::npos);
  EXPECT_EQ(SignUpPage("de-DE", "kardune-c").status, 400);
  EXPECT_EQ(SignUpPage("fr-FR", "kadrune-c").status, 400);
}

TEST(Pages, EchoedValuesCannotOpenMarkup) {
  // Quotes and angle brackets in echoed values come out as entities, so a value cannot close the
  // attribute or start a tag.
  const PageReply set = SetLanguagePage("en-US", "http://x/\"><script>alert(1)</script>");
  EXPECT_EQ(set.html.find("<script>"), std::string::npos);
  EXPECT_NE(set.html.find("&quot;&gt;&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(BannerPage("<b>").html.find("<b>"), std::string::npos);
  EXPECT_EQ(NotFoundPage("/<i>").html.find("<i>"), std::string::npos);
}

TEST(ParseServiceOptions, NamesTheValueItRefuses) {
  using Args = std::vector<std::string>;
  const OptionsOutcome good = ParseServiceOptions({"--dir", "/tmp/x", "--port", "28931", "--lifetime", "900"});
  ASSERT_TRUE(good.options) << good.error;
  EXPECT_EQ(good.options->dir, "/tmp/x");
  EXPECT_EQ(good.options->port, 28931);
  EXPECT_EQ(good.options->lifetimeSeconds, 900);
  // Port and lifetime are 0 when not given.
  const OptionsOutcome defaults = ParseServiceOptions({"--dir", "d"});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->port, 0);
  EXPECT_EQ(defaults.options->lifetimeSeconds, 0);

  // Values must be plain digits: empty, a leading blank, trailing letters and exponent form are
  // "not a number". A leading minus and a value too large even for 64 bits are reported as out of
  // range, with the range named. A flag without its value, an unknown flag and a missing --dir
  // each have their own message.
  const std::pair<Args, const char*> refused[] = {
      {{"--dir", "d", "--port", "abc"}, "--port: not a number: 'abc'"},
      {{"--dir", "d", "--port", "80x"}, "--port: not a number: '80x'"},
      {{"--dir", "d", "--port", ""}, "--port: not a number: ''"},
      {{"--dir", "d", "--port", " 80"}, "--port: not a number: ' 80'"},
      {{"--dir", "d", "--port", "65536"}, "--port: out of range (0 to 65535): '65536'"},
      {{"--dir", "d", "--port", "99999999999999999999"}, "--port: out of range (0 to 65535): '99999999999999999999'"},
      {{"--dir", "d", "--lifetime", "-5"}, "--lifetime: out of range (0 to 2147483647): '-5'"},
      {{"--dir", "d", "--lifetime", "1e3"}, "--lifetime: not a number: '1e3'"},
      {{"--dir", "d", "--lifetime"}, "--lifetime: missing value"},
      {{"--dir", "d", "--verbose", "1"}, "unknown option: '--verbose'"},
      {{"--port", "1"}, "--dir: missing"},
      {{}, "--dir: missing"},
  };
  for (const auto& [args, error] : refused) {
    const OptionsOutcome outcome = ParseServiceOptions(args);
    EXPECT_FALSE(outcome.options) << error;
    EXPECT_EQ(outcome.error, error);
  }
}

}  // namespace
}  // namespace kd::standin

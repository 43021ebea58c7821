/*
 * Checks how the launcher picks its language and what follows from that choice. A system language
 * id becomes a three-letter code, a saved value overrides it, and BuildLanguageList reads numbered
 * codes until the first bad one and picks the selected entry. The selected code then gives the
 * banner address, the game's start switch and the locale of both account addresses, each checked
 * alone and then chained in one table of cases.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "start/StartSwitch.h"
#include "ui/BannerAddress.h"
#include "ui/LanguageAddresses.h"
#include "ui/LanguageCodes.h"
#include "ui/LanguageList.h"

namespace kd {
namespace {

const WebEndpoints kEndpoints{"https://content.test", "http://portal.test", "https://account.test",
                              "https://www.game.test"};
// Under the portal switch the banner is this page whatever the code, still with Lang=en.
const std::string kPortalPage = "http://portal.test/game/Launcher.aspx?Lang=en";

std::string Banner(const char* query) { return std::string("https://content.test/launcher/banner?") + query; }

TEST(SystemLanguageCode, OnlyThePrimaryLanguageCounts) {
  // 0x0807 and 0xFC07 share 0x0407's primary language (the low ten bits of a Windows language id),
  // so they give DEU too. Ids whose primary language has no code here, such as 0x0412, 0x0417 or
  // 0, give ENG.
  const std::pair<unsigned, const char*> cases[] = {
      {0x0407, "DEU"}, {0x0807, "DEU"}, {0xFC07, "DEU"}, {0x0410, "ITA"}, {0x0415, "POL"},
      {0x041F, "TUR"}, {0x0409, "ENG"}, {0x0412, "ENG"}, {0x0000, "ENG"}, {0x0417, "ENG"},
  };
  for (const auto& [id, code] : cases) EXPECT_EQ(SystemLanguageCode(id), code) << std::hex << id;
}

TEST(AccountAddresses, LocaleByTheExactSelectedCode) {
  EXPECT_EQ(GetSignUpAddress(kEndpoints, "TUR"), "https://account.test/sign/signup?language=tr-TR&site_code=kadrune-c");
  EXPECT_EQ(GetSignUpAddress(kEndpoints, "DEU"), "https://account.test/sign/signup?language=de-DE&site_code=kadrune-c");
  // Only the exact upper-case codes TUR and DEU get their own locale; lower-case deu and no
  // selection both give en-US.
  EXPECT_EQ(GetSignUpAddress(kEndpoints, "deu"), "https://account.test/sign/signup?language=en-US&site_code=kadrune-c");
  EXPECT_EQ(GetSignUpAddress(kEndpoints, std::nullopt),
            "https://account.test/sign/signup?language=en-US&site_code=kadrune-c");
  EXPECT_EQ(GetSetLanguageAddress(kEndpoints, "DEU"),
            "https://account.test/language/setlanguage?lang=de-DE&ret=https://www.game.test");
}

TEST(GetBannerAddress, FiveRowsCaseSensitiveAndThePortalPageUnderTheSwitch) {
  EXPECT_EQ(GetBannerAddressTable().size(), 5u);
  // ENG, TUR and DEU have their own rows, while ITA and POL map to the English banner. Any other
  // code, whether lower case or empty, gives an empty address under switch 0.
  const std::pair<const char*, std::string> rows[] = {
      {"ENG", Banner("lang=en")}, {"TUR", Banner("lang=tr")}, {"DEU", Banner("lang=de")},
      {"ITA", Banner("lang=en")}, {"POL", Banner("lang=en")}, {"ARB", ""},
      {"SCN", ""},                {"deu", ""},                {"", ""},
  };
  for (const auto& [code, address] : rows) {
    EXPECT_EQ(GetBannerAddress(kEndpoints, 0, code), address) << code;
    // Switch 1 is checked with the same codes, including the empty one, so the portal page never
    // depends on the code.
    EXPECT_EQ(GetBannerAddress(kEndpoints, 1, code), kPortalPage) << code;
  }
}

TEST(GetBannerAddress, TakesTheHostsOfEachCall) {
  EXPECT_EQ(GetBannerAddress(kEndpoints, 0, "DEU"), Banner("lang=de"));
  WebEndpoints other = kEndpoints;
  other.launcherContent = "http://127.0.0.1:28931";
  EXPECT_EQ(GetBannerAddress(other, 0, "DEU"), "http://127.0.0.1:28931/launcher/banner?lang=de");
}

TEST(UserLanguageCode, SavedValueAsSeenElseTheSystemCode) {
  // An empty saved value falls back to the system code. A longer one is cut to its first three
  // letters, so TURKISH gives TUR, and a shorter one such as T is returned unchanged.
  EXPECT_EQ(UserLanguageCode("", "DEU"), "DEU");
  EXPECT_EQ(UserLanguageCode("TUR", "DEU"), "TUR");
  EXPECT_EQ(UserLanguageCode("TURKISH", "DEU"), "TUR");
  EXPECT_EQ(UserLanguageCode("T", "DEU"), "T");
}

// One run of the language choice over the two files: what the selector offers and shows, and
// every address and switch that follows from its selection.
struct Choice {
  const char* name;
  std::optional<std::map<int, std::string>> languageCfg;  // none: the file is missing
  std::string savedCode;                                  // UserLanguage.cfg's value ("" if none)
  unsigned systemLanguage;
  // 1 sends every selection's banner to the portal page; 0 uses the banner table.
  int hxlSwitch;
  // Expected:
  std::vector<std::string> offered;
  std::optional<std::size_t> selected;
  // The selector's shown text is the user's code even when the list does not contain it, as in the
  // DEU-not-offered and saved-TUR cases.
  std::string face;
  std::optional<std::string> banner;  // none: nothing selected, the banner is not navigated
  std::string startSwitch;
  std::string accountLocale;
};

TEST(LanguageChoice, FromTheLanguageFilesToAddressesAndSwitch) {
  using Codes = std::vector<std::string>;
  // In the one-letter case, D ends the list before DEU at key 2, so ENG at index 0 is selected.
  // With DEU, ENG, DEU the selection is index 2, the last match.
  const Choice cases[] = {
      {"the list stops at a missing key", std::map<int, std::string>{{0, "ENG"}, {1, "DEU"}, {3, "TUR"}}, "", 0x0409,
       0, Codes{"ENG", "DEU"}, 0, "ENG", Banner("lang=en"), " --lc=EN", "en-US"},
      {"German system, nothing saved, DEU offered", std::map<int, std::string>{{0, "ENG"}, {1, "DEU"}}, "", 0x0407, 0,
       Codes{"ENG", "DEU"}, 1, "DEU", Banner("lang=de"), " --lc=DE", "de-DE"},
      {"German system, DEU not offered: the face keeps DEU, the first code is used",
       std::map<int, std::string>{{0, "ENG"}, {1, "TUR"}}, "", 0x0407, 0, Codes{"ENG", "TUR"}, 0, "DEU",
       Banner("lang=en"), " --lc=EN", "en-US"},
      {"Turkish system, nothing saved", std::map<int, std::string>{{0, "ENG"}, {1, "TUR"}}, "", 0x041F, 0,
       Codes{"ENG", "TUR"}, 1, "TUR", Banner("lang=tr"), " --lc=TR", "tr-TR"},
      {"four-letter values are cut to three and offered", std::map<int, std::string>{{0, "ENGL"}, {1, "DEUTSCH"}},
       "DEUX", 0x0409, 0, Codes{"ENG", "DEU"}, 1, "DEU", Banner("lang=de"), " --lc=DE", "de-DE"},
      {"a one-letter value ends the list", std::map<int, std::string>{{0, "ENG"}, {1, "D"}, {2, "DEU"}}, "DEU", 0x0409,
       0, Codes{"ENG"}, 0, "DEU", Banner("lang=en"), " --lc=EN", "en-US"},
      {"a saved code that is not offered", std::map<int, std::string>{{0, "ENG"}, {1, "DEU"}}, "TUR", 0x0407, 0,
       Codes{"ENG", "DEU"}, 0, "TUR", Banner("lang=en"), " --lc=EN", "en-US"},
      {"a saved code of two letters is used as it is", std::map<int, std::string>{{0, "ENG"}, {1, "DEU"}}, "DE",
       0x0407, 0, Codes{"ENG", "DEU"}, 0, "DE", Banner("lang=en"), " --lc=EN", "en-US"},
      {"the last equal value wins", std::map<int, std::string>{{0, "DEU"}, {1, "ENG"}, {2, "DEU"}}, "DEU", 0x0409, 0,
       Codes{"DEU", "ENG", "DEU"}, 2, "DEU", Banner("lang=de"), " --lc=DE", "de-DE"},
      {"lower-case tur: Turkish switch, no banner row, en-US pages",
       std::map<int, std::string>{{0, "ENG"}, {1, "tur"}}, "tur", 0x0409, 0, Codes{"ENG", "tur"}, 1, "tur", "",
       " --lc=TR", "en-US"},
      {"ITA: English banner and pages, Italian game", std::map<int, std::string>{{0, "ENG"}, {1, "ITA"}, {2, "POL"}},
       "ITA", 0x0409, 0, Codes{"ENG", "ITA", "POL"}, 1, "ITA", Banner("lang=en"), " --lc=IT", "en-US"},
      {"POL from a Polish system", std::map<int, std::string>{{0, "ENG"}, {1, "ITA"}, {2, "POL"}}, "", 0x0415, 0,
       Codes{"ENG", "ITA", "POL"}, 2, "POL", Banner("lang=en"), " --lc=PL", "en-US"},
      {"ARB has no banner row: the empty address", std::map<int, std::string>{{0, "ARB"}, {1, "ENG"}}, "ARB", 0x0409,
       0, Codes{"ARB", "ENG"}, 0, "ARB", "", " --lc=AR", "en-US"},
      {"the portal switch sends every code to the portal page",
       std::map<int, std::string>{{0, "ENG"}, {1, "DEU"}, {2, "ARB"}}, "DEU", 0x0409, 1, Codes{"ENG", "DEU", "ARB"},
       1, "DEU", kPortalPage, " --lc=DE", "de-DE"},
      {"an empty Language.cfg offers nothing", std::map<int, std::string>{}, "TUR", 0x0407, 0, Codes{}, std::nullopt,
       "TUR", std::nullopt, " --lc=EN", "en-US"},
      {"a missing Language.cfg offers nothing", std::nullopt, "", 0x0407, 0, Codes{}, std::nullopt, "DEU",
       std::nullopt, " --lc=EN", "en-US"},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.name);
    // Reads key i as Language.cfg would answer it: a missing file and a missing key both give an
    // empty string, which ends the list.
    const auto readCodeAt = [&c](int i) {
      if (!c.languageCfg) return std::string();
      const auto key = c.languageCfg->find(i);
      return key == c.languageCfg->end() ? std::string() : key->second;
    };
    const std::string user = UserLanguageCode(c.savedCode, SystemLanguageCode(c.systemLanguage));
    const LanguageList list = BuildLanguageList(readCodeAt, user);
    EXPECT_EQ(list.codes, c.offered);
    EXPECT_EQ(list.selected, c.selected);
    EXPECT_EQ(list.faceText, c.face);

    // A view into list.codes, which lives until the end of this iteration; it stays empty when the
    // list offers nothing.
    std::optional<std::string_view> selected;
    if (list.selected) selected = list.codes.at(*list.selected);
    // No selection gives no banner at all, which the expectations keep apart from the empty
    // address of a code without a banner row.
    const std::optional<std::string> banner =
        selected ? std::optional(GetBannerAddress(kEndpoints, c.hxlSwitch, *selected)) : std::nullopt;
    EXPECT_EQ(banner, c.banner);
    // With nothing selected the switch is --lc=EN and the account locale en-US, as the empty and
    // missing Language.cfg cases show.
    EXPECT_EQ(GetStartSwitch(selected), c.startSwitch);
    EXPECT_EQ(GetSignUpAddress(kEndpoints, selected),
              "https://account.test/sign/signup?language=" + c.accountLocale + "&site_code=kadrune-c");
    EXPECT_EQ(GetSetLanguageAddress(kEndpoints, selected),
              "https://account.test/language/setlanguage?lang=" + c.accountLocale + "&ret=https://www.game.test");
  }
}

TEST(BuildLanguageList, ReadsKeysInOrderAndStopsAtTheFirstBadValue) {
  std::vector<int> asked;
  // Keys 0 to 2 answer ENG; key 3 answers the two-letter EN, which ends the list, and asked shows
  // that no key after it is read.
  const auto readCodeAt = [&asked](int i) {
    asked.push_back(i);
    return i < 3 ? std::string("ENG") : std::string("EN");
  };
  EXPECT_EQ(BuildLanguageList(readCodeAt, "ENG").codes.size(), 3u);
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
  // Builds the name of the key read for index i, with the index in decimal and no padding.
  EXPECT_EQ(LanguageCodeKey(0), "LanguageCode0");
  EXPECT_EQ(LanguageCodeKey(12), "LanguageCode12");
}

}  // namespace
}  // namespace kd

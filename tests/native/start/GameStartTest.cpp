/*
 * Checks the language switch chosen for a language code, and the line GameStartCommandLine builds
 * from the maintenance value, the language and the launch state. Any non-zero maintenance value
 * yields no line. Otherwise the result is the line the start flow assembles, using the switch for
 * the chosen language.
 */
#include "start/GameStart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "start/StartSwitch.h"

namespace kd {
namespace {

TEST(GetStartSwitch, IgnoresLetterCaseAndFallsBackToEnglish) {
  // A code must match one of seven three-letter codes exactly, ignoring case; longer, shorter,
  // empty and absent codes all give English.
  const std::pair<std::optional<std::string_view>, const char*> cases[] = {
      {"ENG", " --lc=EN"}, {"TUR", " --lc=TR"}, {"DEU", " --lc=DE"}, {"ITA", " --lc=IT"},
      {"POL", " --lc=PL"}, {"ARB", " --lc=AR"}, {"SCN", " --lc=CN"}, {"tur", " --lc=TR"},
      {"dEu", " --lc=DE"}, {"scn", " --lc=CN"}, {"FRA", " --lc=EN"}, {"DEUX", " --lc=EN"},
      {"DE", " --lc=EN"},  {"", " --lc=EN"},    {std::nullopt, " --lc=EN"},
  };
  for (const auto& [code, expected] : cases) EXPECT_EQ(GetStartSwitch(code), expected) << code.value_or("(none)");
}

TEST(GameStartCommandLine, NothingUnderMaintenanceElseTheWholeLineForTheChosenLanguage) {
  struct Case {
    const char* name;
    int maintenance;
    std::optional<std::string_view> language;
    std::string launcherLine;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"no arguments, English", 0, "ENG", "Upgrader.exe", "Engine_BE.exe --lc=EN "},
      {"nothing selected reads as English", 0, std::nullopt, "Upgrader.exe /Server:7",
       "Engine_BE.exe --lc=EN /Server:7 -ServerCode 7"},
      {"Italian: the switch first, then the tail, then the pairs", 0, "ITA",
       "\"C:\\Kardune\\Upgrader.exe\" -hxl /HalcyraPP:pp /Server:3",
       "Engine_BE.exe --lc=IT -hxl /HalcyraPP:pp /Server:3 -hxl  -Passport pp -ServerCode 3"},
      {"a lower-case code gets its switch", 0, "deu", "Upgrader.exe", "Engine_BE.exe --lc=DE "},
      {"an unknown code starts in English", 0, "FRA", "Upgrader.exe", "Engine_BE.exe --lc=EN "},
      {"maintenance: nothing is started", 1, "DEU", "Upgrader.exe /Server:7", std::nullopt},
      {"any maintenance value other than 0 holds the start", -1, "ENG", "Upgrader.exe", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The launch state is parsed here from the launcher's own command line; an expectation of
    // nullopt means no game is started.
    EXPECT_EQ(GameStartCommandLine(c.maintenance, c.language, ParseLaunchState(c.launcherLine)), c.expected);
  }
}

}  // namespace
}  // namespace kd

/*
 * Checks how the game's command line is assembled. ParseLaunchState takes the argument tail from
 * the launcher's line. FormatFirstArgument puts the language switch and a space before that tail.
 * GameCommandLine writes the executable name, that first argument, and the pairs
 * BuildGameArguments draws from the tail's tokens. FitsCommandLine then decides whether the result
 * fits within kMaxCommandLineChars with room for the terminator.
 */
#include "start/GameCommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace kd {
namespace {

// The launch state of a launcher started with this command line.
LaunchState Launched(const std::string& line) { return ParseLaunchState(line); }

// The whole game command line for an English start, as the start flow assembles it.
std::string GameLineFor(const std::string& launcherLine) {
  // The calls run in the start flow's order: parse, format the first argument from the tail, then
  // build the line from both.
  const LaunchState state = Launched(launcherLine);
  return GameCommandLine(FormatFirstArgument(" --lc=EN", state.argumentTail), state);
}

TEST(GameCommandLine, ArgumentsFollowTheTailInTokenOrder) {
  struct Case {
    const char* name;
    std::string launcherLine;
    std::string expected;
  };
  // Even with no tail, the first argument ends in a space, so the line ends in "--lc=EN ".
  const Case cases[] = {
      {"no arguments: the switch, one blank, nothing else", "Upgrader.exe", "Engine_BE.exe --lc=EN "},
      {"switch, passport and server after the tail", "Upgrader.exe -hxl /HalcyraPP:abc /Server:7",
       "Engine_BE.exe --lc=EN -hxl /HalcyraPP:abc /Server:7 -hxl  -Passport abc -ServerCode 7"},
      {"two server tokens, in their order", "Upgrader.exe /Server:7 x /Server:9",
       "Engine_BE.exe --lc=EN /Server:7 x /Server:9 -ServerCode 7 -ServerCode 9"},
      {"pairs interleave as the tokens stand", "Upgrader.exe /Server:1 /HalcyraPP:p /Server:2",
       "Engine_BE.exe --lc=EN /Server:1 /HalcyraPP:p /Server:2 -ServerCode 1 -Passport p -ServerCode 2"},
      {"a passport whose text begins with /Server: also gives a server code",
       "Upgrader.exe /HalcyraPP:/Server:5",
       "Engine_BE.exe --lc=EN /HalcyraPP:/Server:5 -Passport /Server:5 -ServerCode 5"},
      {"tabs stay inside a token", "Upgrader.exe /Server:a\tb\t/HalcyraPP:c",
       "Engine_BE.exe --lc=EN /Server:a\tb\t/HalcyraPP:c -ServerCode a\tb\t/HalcyraPP:c"},
      {"a quoted program path with a blank is not an argument",
       "\"C:\\Program Files\\Kardune\\Upgrader.exe\" /Server:3",
       "Engine_BE.exe --lc=EN /Server:3 -ServerCode 3"},
      {"prefixes count only at a token's start and with their exact case",
       "Upgrader.exe x/Server:1 /server:2 /HalcyraPp:3 x-hxl",
       "Engine_BE.exe --lc=EN x/Server:1 /server:2 /HalcyraPp:3 x-hxl"},
      {"empty passport and server texts still give their pairs", "Upgrader.exe /HalcyraPP: /Server:",
       "Engine_BE.exe --lc=EN /HalcyraPP: /Server: -Passport  -ServerCode "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GameLineFor(c.launcherLine), c.expected);
  }
}

TEST(GameCommandLine, ALongTailKeepsTheWholePassportAndServerCode) {
  const std::string passport(5'000, 'P');
  const std::string server = "S" + std::string(900, '9') + "E";
  const std::string tail = "/HalcyraPP:" + passport + " /Server:" + server + " -hxl";
  // Over 5900 characters, far beyond the short cases, to show that nothing of the tail is cut.
  ASSERT_GT(tail.size(), 5'900u);
  const LaunchState state = Launched("Upgrader.exe " + tail);
  ASSERT_EQ(state.argumentTail, tail);

  const std::string first = FormatFirstArgument(" --lc=DE", state.argumentTail);
  // The first argument is the switch, one space, and the tail unchanged.
  EXPECT_EQ(first, " --lc=DE " + tail);
  // -hxl leads the pairs although it is the tail's last token, followed by a double space; the
  // passport and server pairs then come in token order.
  EXPECT_EQ(BuildGameArguments(state), " -hxl  -Passport " + passport + " -ServerCode " + server);
  const std::string line = GameCommandLine(first, state);
  EXPECT_EQ(line, "Engine_BE.exe --lc=DE " + tail + " -hxl  -Passport " + passport + " -ServerCode " + server);
  EXPECT_TRUE(FitsCommandLine(line));
}

TEST(FitsCommandLine, RefusesALineWithoutRoomForTheTerminator) {
  EXPECT_TRUE(FitsCommandLine(""));
  // A line of kMaxCommandLineChars - 1 characters fits, because the terminator takes the last
  // place.
  EXPECT_TRUE(FitsCommandLine(std::string(kMaxCommandLineChars - 1, 'x')));
  EXPECT_FALSE(FitsCommandLine(std::string(kMaxCommandLineChars, 'x')));

  // A passport long enough to push the whole line over the limit is refused, not cut.
  const LaunchState state = Launched("Upgrader.exe /HalcyraPP:" + std::string(20'000, 'P'));
  const std::string line = GameCommandLine(FormatFirstArgument(" --lc=EN", state.argumentTail), state);
  // The 20000-character passport appears twice, once in the tail and once after -Passport, so the
  // line passes 40000 characters.
  EXPECT_GT(line.size(), 40'000u);
  EXPECT_FALSE(FitsCommandLine(line));
}

}  // namespace
}  // namespace kd

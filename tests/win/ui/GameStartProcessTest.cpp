// Game Start clicked with the mouse: the exact command line the game stand-in gets, where it
// runs, and when nothing is started.
#include <windows.h>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "Xdotool.h"
#include "res/resource.h"

namespace kdtest {
namespace {

constexpr const char* kAlreadyRunning = "Kardune is already running, so shutting down the client.";

class GameStart : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    install_.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  }
  static bool ClickGameStart(HWND main) { return Click(CentreOf(GetDlgItem(main, IDC_GAMESTART))); }

  // Clicks Game Start until the launcher ends (the game start always ends it). On a loaded
  // machine the X server can drop a click that arrives while the new window is still being
  // mapped; a second one is then the player's first.
  static bool StartGameWithTheMouse(const LauncherProcess& launcher, HWND main) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!ClickGameStart(main)) return false;
      if (launcher.WaitForExit(4000)) return true;
    }
    return false;
  }
};

TEST_F(GameStart, TheGameGetsTheSwitchTheTailAndThePassportAndServerPairsAndRunsInTheLaunchersFolder) {
  const std::string longPassport(5000, 'P');
  const std::string longServer(980, 'S');
  struct Case {
    const char* name;
    std::string arguments;
    std::string commandLine;
    bool folderWithBlank = false;
  };
  const Case cases[] = {
      {"no arguments", "", "Engine_BE.exe --lc=EN "},
      {"portal switch, passport and server", "-hxl /HalcyraPP:pp-1 /Server:7",
       "Engine_BE.exe --lc=EN -hxl /HalcyraPP:pp-1 /Server:7 -hxl  -Passport pp-1 -ServerCode 7"},
      {"two server tokens", "/Server:7 /Server:12",
       "Engine_BE.exe --lc=EN /Server:7 /Server:12 -ServerCode 7 -ServerCode 12"},
      {"a passport that reads as a server token", "/HalcyraPP:/Server:9",
       "Engine_BE.exe --lc=EN /HalcyraPP:/Server:9 -Passport /Server:9 -ServerCode 9"},
      {"a quoted program path with a blank", "/Server:3", "Engine_BE.exe --lc=EN /Server:3 -ServerCode 3", true},
      {"tabs inside tokens", "/HalcyraPP:a\tb /Server:5\t6",
       "Engine_BE.exe --lc=EN /HalcyraPP:a\tb /Server:5\t6 -Passport a\tb -ServerCode 5\t6"},
      {"a 6,000-character tail", "/HalcyraPP:" + longPassport + " /Server:" + longServer,
       "Engine_BE.exe --lc=EN /HalcyraPP:" + longPassport + " /Server:" + longServer + " -Passport " + longPassport +
           " -ServerCode " + longServer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<InstallWithBlank> blank;
    const TempFolder* folder = &install_;
    if (c.folderWithBlank) {
      blank = std::make_unique<InstallWithBlank>(KD_DIST_DIR);
      blank->Write("Endpoints.cfg", service_->EndpointsCfg());
      blank->Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
      ASSERT_NE(blank->Path().find(' '), std::string::npos);
      folder = blank.get();
    }
    PrepareGame(*folder, 300);
    auto launcher = Start(c.arguments, {}, folder);
    HWND main = launcher->WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(StartGameWithTheMouse(*launcher, main));
    StandinRecord game = WaitForGameStart(*folder);
    EXPECT_EQ(game["cmdline"], c.commandLine);
    EXPECT_EQ(game["cwd"], folder->Path());
    // The next launcher needs the game's mutex free again.
    EndGames(*folder);
  }
}

TEST_F(GameStart, WhileTheGameRunsANewLauncherEndsWithTheAlreadyRunningMessage) {
  PrepareGame(install_, 2500);  // long enough for a second launcher to meet it
  auto launcher = Start();
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(StartGameWithTheMouse(*launcher, main));
  StandinRecord game = WaitForGameStart(install_);
  ASSERT_EQ(game["mutex"], "created");

  auto second = Start();
  HWND box = second->WaitForNewWindow({}, 10000, IsMessageBox);
  ASSERT_NE(box, nullptr);
  const SeenBox seen = ReadBox(box);
  EXPECT_EQ(seen.caption, "Error");
  EXPECT_EQ(seen.text, kAlreadyRunning);
  EXPECT_TRUE(seen.showsIcon);
  EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
  ASSERT_TRUE(Click(CentreOf(GetDlgItem(box, IDOK))));
  EXPECT_TRUE(second->WaitForExit(10000));
  EXPECT_EQ(ReadStandinRecords(install_.File(kGameLog)).size(), 1u);
  EndGames(install_);
}

TEST_F(GameStart, UnderMaintenanceTheClickStartsNothingAndTheWindowStays) {
  service_->SetScenario("\n{\"service_code\":\"kd_classic\",\"Result\":0,\"maintenance_flag\":1}");
  auto launcher = Start();
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  for (int press = 0; press < 2; ++press) ASSERT_TRUE(ClickGameStart(main));
  // A start would have been recorded by now: the game writes its record within milliseconds.
  EXPECT_FALSE(launcher->WaitForExit(1000));
  EXPECT_TRUE(Responds(main));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_TRUE(ReadStandinRecords(install_.File(kGameLog)).empty());
}

TEST_F(GameStart, AnUnreachableBannerServerLeavesTheLauncherWorking) {
  const int closed = ClosedLocalPort();
  ASSERT_GT(closed, 0);
  install_.Write("Endpoints.cfg",
                 service_->EndpointsCfg() + "LauncherContent=http://127.0.0.1:" + std::to_string(closed) + "\r\n");
  auto launcher = Start();
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  // The failed page load happens while the window runs; it shows no message and stays usable.
  const std::vector<HWND> known = launcher->Windows();
  EXPECT_EQ(launcher->WaitForNewWindow(known, 1000), nullptr);
  EXPECT_TRUE(Responds(main));
  EXPECT_TRUE(StartGameWithTheMouse(*launcher, main));
  EXPECT_EQ(WaitForGameStart(install_)["cmdline"], "Engine_BE.exe --lc=EN ");
}

}  // namespace
}  // namespace kdtest

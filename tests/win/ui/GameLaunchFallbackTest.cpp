// Game Start when "Engine_BE.exe" is not in the current directory: the second attempt makes the
// launcher's folder current and starts the game from there. The running window has made that
// folder current already, so the test moves the process elsewhere before the click.
#include <windows.h>

#include <gtest/gtest.h>

#include "InProcessMainWindow.h"
#include "LauncherProcess.h"
#include "Xdotool.h"
#include "res/resource.h"
#include "support/StandinRecords.h"

namespace kdtest {
namespace {

std::string CurrentDirectory() {
  char path[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, path);
  return path;
}

TEST(GameLaunchFallback, TheSecondAttemptStartsTheGameFromTheLaunchersFolder) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  TestInstall install(KD_DIST_DIR);
  install.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  WriteGameSettings(install.File("Engine_BE.ini"), 300);
  TempFolder elsewhere("no game here");
  const kd::LaunchState launch = kd::ParseLaunchState("\"" + install.Launcher() + "\" /Server:4");
  std::string currentAtClick;
  const INT_PTR result = RunMainWindow(ContextFor(install, service, launch), [&](DWORD ui) {
    HWND main = WaitForMainDialog(ui);
    if (!main) return;
    while (!IsWindowVisible(main)) Sleep(10);
    Responds(main);
    SetCurrentDirectoryA(elsewhere.Path().c_str());
    currentAtClick = CurrentDirectory();
    Click(CentreOf(GetDlgItem(main, IDC_GAMESTART)));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(currentAtClick, elsewhere.Path());
  const std::vector<StandinRecord> games = WaitForStandinRecords(install.File(kGameLog), 1, 10000);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].at("cmdline"), "Engine_BE.exe --lc=EN /Server:4 -ServerCode 4");
  EXPECT_EQ(games[0].at("cwd"), install.Path());
  EXPECT_EQ(CurrentDirectory(), install.Path());
  HANDLE game = OpenProcess(SYNCHRONIZE, FALSE, std::stoul(games[0].at("pid")));
  if (game) {
    WaitForSingleObject(game, 5000);
    CloseHandle(game);
  }
}

}  // namespace
}  // namespace kdtest

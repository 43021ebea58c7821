// Game Start when "Engine_BE.exe" is not in the current directory: the second attempt makes the
// launcher's folder current and starts the game from there, and from nowhere else. The running
// window has made that folder current already, so a test that wants another current directory
// moves the process there before the click.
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

// PATH with one folder in front, for the test's process (which the window runs in) until the
// object goes.
class PathInFront {
public:
  explicit PathInFront(const std::string& folder) {
    char old[32767] = {};
    const DWORD n = GetEnvironmentVariableA("PATH", old, sizeof(old));
    if (n > 0 && n < sizeof(old)) old_ = old;
    SetEnvironmentVariableA("PATH", (folder + ";" + old_).c_str());
  }
  ~PathInFront() { SetEnvironmentVariableA("PATH", old_.c_str()); }
  PathInFront(const PathInFront&) = delete;
  PathInFront& operator=(const PathInFront&) = delete;

private:
  std::string old_;
};

// Where the system's own search finds a program, or empty.
std::string SearchedFor(const char* program) {
  char found[MAX_PATH] = {};
  const DWORD n = SearchPathA(nullptr, program, nullptr, MAX_PATH, found, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(found, n) : std::string();
}

std::string Lower(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// Clicks Game Start once the window has settled.
void ClickGameStartOf(DWORD ui) {
  HWND main = WaitForMainDialog(ui);
  if (!main) return;
  while (!IsWindowVisible(main)) Sleep(10);
  Responds(main);
  Click(CentreOf(GetDlgItem(main, IDC_GAMESTART)));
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

TEST(GameLaunchFallback, AGameThatIsOnlyOnThePathIsNeverStarted) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  TestInstall install(KD_DIST_DIR);
  install.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  // Neither the launcher's folder (the current directory while the window runs) nor the test
  // program's folder holds the game; a folder on PATH does, where the system's search finds it.
  TempFolder onPath("on path");
  ASSERT_TRUE(MoveFileA(install.File("Engine_BE.exe").c_str(), onPath.File("Engine_BE.exe").c_str()));
  WriteGameSettings(onPath.File("Engine_BE.ini"), 300);
  const PathInFront path(onPath.Path());
  ASSERT_EQ(Lower(SearchedFor("Engine_BE.exe")), Lower(onPath.File("Engine_BE.exe")));

  const kd::LaunchState launch = kd::ParseLaunchState("\"" + install.Launcher() + "\" /Server:4");
  const INT_PTR result = RunMainWindow(ContextFor(install, service, launch), ClickGameStartOf);
  // The start failed; the window ends as after any start, and no game ran.
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(WaitForStandinRecords(onPath.File(kGameLog), 1, 3000).empty());
  EXPECT_EQ(CurrentDirectory(), install.Path());
}

}  // namespace
}  // namespace kdtest

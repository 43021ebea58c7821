// The game stand-in Engine_BE.exe and the other launcher's stand-in KarduneLauncher.exe, each
// started from a copy in a throw-away folder with a command line of our making.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ScopedHandle.h"
#include "support/ProcessWindows.h"
#include "support/StandinRecords.h"
#include "support/TestInstall.h"

namespace kdtest {
namespace {

constexpr wchar_t kGameMutex[] = L"Global\\KD_GAME";

// Each byte becomes one wide character of the same value.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

struct Process {
  kd::ScopedHandle handle;
  DWORD id = 0;
};

// Starts `exe` with exactly `commandLine`, in `workingDirectory`, with the launcher's flags.
Process Start(const std::string& exe, std::wstring commandLine, const std::string& workingDirectory) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  Process process;
  // commandLine is taken by value because CreateProcessW needs a writable buffer. On failure, the
  // returned handle is invalid and id stays 0, which the tests catch with IsValid.
  if (CreateProcessW(Wide(exe).c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                     CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr, Wide(workingDirectory).c_str(),
                     &startup, &info)) {
    // The thread handle is not needed, so it is closed at once and only the process handle is
    // kept.
    CloseHandle(info.hThread);
    process.handle.Reset(info.hProcess);
    process.id = info.dwProcessId;
  }
  return process;
}

bool GameMutexExists() {
  // OpenMutexW succeeds only while some process still holds the named mutex. The scoped handle
  // closes the probe on return, so the check itself keeps nothing alive.
  const kd::ScopedHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, kGameMutex));
  return mutex.IsValid();
}

// A zero timeout turns the wait into a poll: an unsignalled process handle means the process is
// still running.
bool StillRunning(const Process& process) { return WaitForSingleObject(process.handle.Get(), 0) == WAIT_TIMEOUT; }

DWORD ExitCodeAfter(const Process& process, DWORD timeoutMs) {
  // If the process has not ended within timeoutMs, STILL_ACTIVE is returned, so an expected exit
  // code of 0 fails.
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process.handle.Get(), timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process.handle.Get(), &code);
  return code;
}

// The stand-in's window, once it shows.
HWND GameWindow(DWORD processId, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  // do-while looks at least once even with a zero timeout, then polls every 20 ms.
  do {
    for (HWND window : TopLevelWindowsOf(processId))
      if (ReadDialog(window).caption == "Kardune game stand-in") return window;
    Sleep(20);
  } while (GetTickCount64() < deadline);
  return nullptr;
}

class GameStandin : public ::testing::Test {
protected:
  void SetUp() override {
    // A game left running would own the mutex, making the first record say "existed" instead of
    // "created".
    ASSERT_FALSE(GameMutexExists()) << "a game is already running in this prefix";
    ASSERT_TRUE(CopyFileA(WindowsPathOf(KD_GAME_STANDIN).c_str(), install_.File("Engine_BE.exe").c_str(), FALSE));
  }

  TempFolder install_{"game"};
  TempFolder work_{"gamecwd"};
};

TEST_F(GameStandin, RecordsItsExactCommandLineAndHoldsTheGameMutexUntilItCloses) {
  // A run time of 1000 ms, which the elapsed-time check further down relies on.
  WriteGameSettings(install_.File("Engine_BE.ini"), 1000);
  // Tabs, a line break, quotes, the escape and pair characters and text outside ASCII.
  const std::wstring commandLine =
      L"Engine_BE.exe --lc=DE /HalcyraPP:p%41ss=w\tord\x00E9\x4E2D -hxl \"two  blanks\"\r\nnext /Server:7 ";
  // Taken before Start, so the measured time includes process startup.
  const ULONGLONG started = GetTickCount64();
  const Process game = Start(install_.File("Engine_BE.exe"), commandLine, work_.Path());
  ASSERT_TRUE(game.handle.IsValid());

  const std::vector<StandinRecord> records = WaitForStandinRecords(install_.File(kGameLog), 1, 10000);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].at("cmdline"), Utf8Of(commandLine));
  EXPECT_EQ(records[0].at("cwd"), work_.Path());
  EXPECT_EQ(records[0].at("pid"), std::to_string(game.id));
  EXPECT_EQ(records[0].at("mutex"), "created");

  // The record is written once the mutex is held; it stays held while the window shows.
  EXPECT_TRUE(GameMutexExists());
  const HWND window = GameWindow(game.id, 5000);
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> texts = ReadDialog(window).texts;
  EXPECT_TRUE(texts.size() >= 1 && texts[0].find("Kardune game stand-in") != std::string::npos);
  EXPECT_TRUE(GameMutexExists());

  EXPECT_EQ(ExitCodeAfter(game, 10000), 0u);
  // The game ends by itself, and no earlier than its 1000 ms setting.
  EXPECT_GE(GetTickCount64() - started, 1000u);
  EXPECT_FALSE(GameMutexExists());
  // Closing writes no further record: one run, one record.
  EXPECT_EQ(ReadStandinRecords(install_.File(kGameLog)).size(), 1u);
}

TEST_F(GameStandin, RunsAsLongAsItsSettingsSayAndRecordsEveryRun) {
  WriteGameSettings(install_.File("Engine_BE.ini"), 60000);  // far beyond the default of 3 s
  const ULONGLONG started = GetTickCount64();
  const Process first = Start(install_.File("Engine_BE.exe"), L"Engine_BE.exe first", work_.Path());
  ASSERT_TRUE(first.handle.IsValid());
  // The second game starts only after the first has recorded, so the first creates the mutex, the
  // second finds it, and the record order is fixed.
  ASSERT_EQ(WaitForStandinRecords(install_.File(kGameLog), 1, 10000).size(), 1u);
  const Process second = Start(install_.File("Engine_BE.exe"), L"Engine_BE.exe second", install_.Path());
  ASSERT_TRUE(second.handle.IsValid());

  const std::vector<StandinRecord> records = WaitForStandinRecords(install_.File(kGameLog), 2, 10000);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].at("cmdline"), "Engine_BE.exe first");
  EXPECT_EQ(records[0].at("mutex"), "created");
  EXPECT_EQ(records[1].at("cmdline"), "Engine_BE.exe second");
  EXPECT_EQ(records[1].at("cwd"), install_.Path());
  EXPECT_EQ(records[1].at("mutex"), "existed");

  const ULONGLONG waited = GetTickCount64() - started;
  // For example, if 1200 ms have passed, the test sleeps 2300 ms, so both games are checked 3.5 s
  // after starting, beyond the 3 s default.
  if (waited < 3500) Sleep(static_cast<DWORD>(3500 - waited));
  EXPECT_TRUE(StillRunning(first));
  EXPECT_TRUE(StillRunning(second));

  // Closing its window ends the game early; the mutex goes with the last one.
  for (const Process* game : {&second, &first}) {
    const HWND window = GameWindow(game->id, 5000);
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeAfter(*game, 10000), 0u);
    // The second game closes first, and the mutex stays because the first still holds it; after
    // the first closes, the mutex is gone.
    EXPECT_EQ(GameMutexExists(), game == &second);
  }
}

TEST(OtherLauncherStandin, RecordsItsStartAndEnds) {
  TempFolder install("otherlauncher");
  TempFolder work("otherlaunchercwd");
  ASSERT_TRUE(CopyFileA(WindowsPathOf(KD_OTHER_LAUNCHER_STANDIN).c_str(), install.File("KarduneLauncher.exe").c_str(),
                        FALSE));
  // The program's full path is quoted, then the arguments follow, separated by a tab.
  const std::wstring commandLine = L"\"" + Wide(install.File("KarduneLauncher.exe")) + L"\" /Server:7\t-hxl";
  const Process launcher = Start(install.File("KarduneLauncher.exe"), commandLine, work.Path());
  ASSERT_TRUE(launcher.handle.IsValid());
  EXPECT_EQ(ExitCodeAfter(launcher, 10000), 0u);

  // The exit was already awaited, so the log is read once without polling.
  const std::vector<StandinRecord> records = ReadStandinRecords(install.File(kOtherLauncherLog));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].at("cmdline"), Utf8Of(commandLine));
  EXPECT_EQ(records[0].at("cwd"), work.Path());
}

}  // namespace
}  // namespace kdtest

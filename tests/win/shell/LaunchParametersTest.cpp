#include "shell/win/LaunchParameters.h"

#include <gtest/gtest.h>

#include "framework/TextConvert.h"
#include "support/TestInstall.h"

namespace kdtest {
namespace {

TEST(DeriveInstallation, FolderAndEngineByTheSystemsPathRules) {
  struct Case {
    const char* launcher;
    const char* folder;
    const char* engine;
  } cases[] = {
      {"C:\\Games\\Kardune\\Upgrader.exe", "C:\\Games\\Kardune", "C:\\Games\\Kardune\\Engine.exe"},
      {"X:\\Upgrader.exe", "X:\\", "X:\\\\Engine.exe"},  // a drive root keeps its backslash
      {"Upgrader.exe", "", ""},                         // no folder, so no engine path
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const kd::InstallationPaths paths = kd::DeriveInstallation(c.launcher);
    EXPECT_EQ(paths.launcherPath, c.launcher);
    EXPECT_EQ(paths.launcherFolder, c.folder) << c.launcher;
    EXPECT_EQ(paths.enginePath, c.engine) << c.launcher;
  }
}

TEST(LauncherModulePath, IsThisProgramsFullPath) {
  const std::wstring path = kd::LauncherModulePath();
  ASSERT_GT(path.size(), 3u);
  EXPECT_EQ(path.substr(path.size() - 4), L".exe");
  EXPECT_EQ(path[1], L':');
  EXPECT_EQ(kd::FolderOf(path) + L"\\" + path.substr(path.find_last_of(L'\\') + 1), path);
}

TEST(ExactAnsiPath, RefusesWhatTheCodePageCannotCarry) {
  // ctest runs this program with a Western locale.
  ASSERT_EQ(GetACP(), 1252u);
  struct Case {
    const wchar_t* path;
    const char* ansi;  // empty: refused
  } cases[] = {
      {L"C:\\Games\\Kardune\\Upgrader.exe", "C:\\Games\\Kardune\\Upgrader.exe"},
      {L"C:\\Games\\Kard\u00fcne\\Upgrader.exe", "C:\\Games\\Kard\xfcne\\Upgrader.exe"},
      // Cyrillic is not in 1252: the narrow form would name "C:\Games\??????\Upgrader.exe".
      {L"C:\\Games\\\u041a\u0430\u0440\u0434\u044e\u043d\\Upgrader.exe", ""},
      // No best fit either: a Latin letter with a mark 1252 lacks would become a plain one.
      {L"C:\\Games\\Kard\u016bne\\Upgrader.exe", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(kd::ExactAnsiPath(c.path), c.ansi);
  EXPECT_EQ(kd::ExactAnsiPath(L"C:\\" + std::wstring(300, L'a')), "");
}

TEST(ReadMutexEnable, ReadsConnectCfgOfTheGivenFolder) {
  struct Case {
    const char* content;  // nullptr: no file
    int expected;
  } cases[] = {
      {nullptr, 1},
      {"[MutexSetup]\r\nMutexEnable=0\r\n", 0},
      {"[MutexSetup]\r\nMutexEnable=1\r\n", 1},
      {"[MutexSetup]\r\nMutexEnable=7\r\n", 7},
      {"[Other]\r\nMutexEnable=0\r\n", 1},
      {"[MutexSetup]\r\nSomethingElse=0\r\n", 1},
  };
  for (const Case& c : cases) {
    TempFolder folder("cfg");
    if (c.content) folder.Write("Connect.cfg", c.content);
    EXPECT_EQ(kd::ReadMutexEnableIn(kd::NarrowToWide(folder.Path())), c.expected) << (c.content ? c.content : "(no file)");
  }
}

TEST(ReadMutexEnable, AWorkingDirectoryTooLongForThePathBufferKeepsTheChecksOn) {
  EXPECT_EQ(kd::ReadMutexEnableIn(L"C:\\" + std::wstring(300, L'd')), 1);
}

}  // namespace
}  // namespace kdtest

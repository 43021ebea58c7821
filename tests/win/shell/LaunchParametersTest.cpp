#include "shell/win/LaunchParameters.h"

#include <gtest/gtest.h>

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
  const std::string path = kd::LauncherModulePath();
  ASSERT_GT(path.size(), 3u);
  EXPECT_EQ(path.substr(path.size() - 4), ".exe");
  EXPECT_EQ(path[1], ':');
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
    EXPECT_EQ(kd::ReadMutexEnableIn(folder.Path()), c.expected) << (c.content ? c.content : "(no file)");
  }
}

TEST(ReadMutexEnable, AWorkingDirectoryTooLongForThePathBufferKeepsTheChecksOn) {
  EXPECT_EQ(kd::ReadMutexEnableIn("C:\\" + std::string(300, 'd')), 1);
}

}  // namespace
}  // namespace kdtest

// The launcher's start-up as a real process: single-instance rule, settings file, host
// preparation. Each test runs a fresh copy of the installation folder, whose version check
// asks a stand-in service that lets the run go on.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/FirewallLists.h"
#include "support/LauncherProcess.h"
#include "support/TestInstall.h"
#include "version/ServiceBackedTest.h"

namespace kdtest {
namespace {

constexpr const char* kAlreadyRunning = "Kardune is already running, so shutting down the client.";

class HeldMutex {
public:
  explicit HeldMutex(const char* name) : handle_(CreateMutexA(nullptr, TRUE, name)) {}
  ~HeldMutex() {
    if (handle_) {
      ReleaseMutex(handle_);
      CloseHandle(handle_);
    }
  }
  bool Held() const { return handle_ != nullptr; }

private:
  HANDLE handle_;
};

class Startup : public ServiceBackedTest {
protected:
  void SetUp() override {
    ServiceBackedTest::SetUp();
    service_->SetScenario("");  // the default reply: go on, no maintenance
  }

  // Runs to the end answering message boxes only; the splash is left to its version check. A run
  // that reaches the main window counts as ended there (Ended()).
  LauncherRunResult Run(const std::string& arguments = "", const std::string& workingDirectory = "") {
    return RunLauncher(Options(arguments, workingDirectory));
  }

  static void ExpectOnlyAlreadyRunning(const LauncherRunResult& run) {
    ASSERT_TRUE(run.Ended());
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].dialog.caption, "Error");
    EXPECT_EQ(run.messages[0].dialog.MessageText(), kAlreadyRunning);
    EXPECT_EQ(run.messages[0].dialog.icon, BoxIcon::Stop);
  }

  static bool ShowedAlreadyRunning(const LauncherRunResult& run) {
    for (const SeenMessage& m : run.messages)
      if (m.dialog.MessageText() == kAlreadyRunning) return true;
    return false;
  }

  std::string LauncherPath() const { return install_.Launcher(); }
  std::string EnginePath() const { return install_.Path() + "\\Engine.exe"; }

  FirewallLists lists_{true, true};
};

TEST_F(Startup, EndsWithTheAlreadyRunningMessageWhileEitherMutexIsTaken) {
  for (const char* name : {"Global\\KD_LAUNCHER", "Global\\KD_GAME"}) {
    SCOPED_TRACE(name);
    HeldMutex held(name);
    ASSERT_TRUE(held.Held());
    const LauncherRunResult run = Run();
    ExpectOnlyAlreadyRunning(run);
    // It ended before the host preparation.
    EXPECT_TRUE(FirewallLists::Values(FirewallList::Domain).empty());
  }
}

TEST_F(Startup, ASecondLauncherEndsWhileTheFirstShowsItsSplash) {
  // The first launcher's version check waits for the service, keeping its splash on screen.
  service_->SetScenario("delay-ms: 2500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  LauncherProcess first(Options());
  ASSERT_TRUE(first.Started());
  ASSERT_NE(first.WaitForWindow(IsSplash, 15000), nullptr);
  // It holds "Global\KD_GAME" while it runs.
  ExpectOnlyAlreadyRunning(Run());
  // The first goes on to its main window, untouched by the second.
  EXPECT_NE(first.WaitForWindow(IsMainWindow, 15000), nullptr);
}

TEST_F(Startup, MutexEnableZeroInTheWorkingDirectoryTurnsTheChecksOff) {
  HeldMutex launcher("Global\\KD_LAUNCHER");
  HeldMutex game("Global\\KD_GAME");
  work_.Write("Connect.cfg", "[MutexSetup]\r\nMutexEnable=0\r\n");
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.Ended());
  EXPECT_FALSE(ShowedAlreadyRunning(run));
  // It went on to the host preparation.
  EXPECT_EQ(FirewallLists::Values(FirewallList::Domain).count(LauncherPath()), 1u);
}

TEST_F(Startup, MutexEnableZeroLetsTwoLaunchersRunSideBySide) {
  work_.Write("Connect.cfg", "[MutexSetup]\r\nMutexEnable=0\r\n");
  service_->SetScenario("delay-ms: 2500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  const size_t requestsBefore = service_->CheckRequests().size();
  LauncherProcess first(Options());
  ASSERT_TRUE(first.Started());
  ASSERT_NE(first.WaitForWindow(IsSplash, 15000), nullptr);
  const LauncherRunResult second = Run();
  ASSERT_TRUE(second.Ended());
  EXPECT_TRUE(second.messages.empty());
  // Both reach their main windows.
  EXPECT_NE(first.WaitForWindow(IsMainWindow, 15000), nullptr);
  EXPECT_EQ(service_->CheckRequests().size() - requestsBefore, 2u) << "both launchers asked the version service";
}

TEST_F(Startup, ConnectCfgBesideTheLauncherIsNotRead) {
  HeldMutex launcher("Global\\KD_LAUNCHER");
  install_.Write("Connect.cfg", "[MutexSetup]\r\nMutexEnable=0\r\n");
  ExpectOnlyAlreadyRunning(Run());
}

TEST_F(Startup, WritesBothFirewallEntriesUnderEachListAndReplacesThemOnTheNextRun) {
  const std::map<std::string, std::string> expected = {
      {LauncherPath(), LauncherPath() + ":*:Enabled:Upgrader.exe"},
      {EnginePath(), EnginePath() + ":*:Enabled:Engine.exe"},
  };
  for (int runNumber = 1; runNumber <= 2; ++runNumber) {
    SCOPED_TRACE(runNumber);
    const LauncherRunResult run = Run();
    ASSERT_TRUE(run.Ended());
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(FirewallLists::Values(FirewallList::Domain), expected);
    EXPECT_EQ(FirewallLists::Values(FirewallList::Standard), expected);
  }
}

TEST_F(Startup, AMissingFirewallListIsSkippedSilently) {
  FirewallLists onlyStandard(false, true);
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.Ended());
  EXPECT_TRUE(run.messages.empty());
  EXPECT_FALSE(FirewallLists::Exists(FirewallList::Domain));
  EXPECT_EQ(FirewallLists::Values(FirewallList::Standard).size(), 2u);
}

TEST_F(Startup, DeletesTheTraceFileBesideTheLauncherOnly) {
  install_.Write("eTracer.aes", "trace");
  work_.Write("eTracer.aes", "trace");
  ASSERT_TRUE(Run().Ended());
  EXPECT_FALSE(install_.Exists("eTracer.aes"));
  EXPECT_TRUE(work_.Exists("eTracer.aes"));
}

TEST_F(Startup, ACommandLineLongerThanFourKilobytesRunsNormally) {
  const std::string arguments = std::string(5000, 'a') + " -hxl /HalcyraPP:" + std::string(3000, 'p');
  const LauncherRunResult run = Run(arguments);
  ASSERT_TRUE(run.Ended());
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.messages.empty());
  EXPECT_EQ(FirewallLists::Values(FirewallList::Domain).size(), 2u);
}

}  // namespace
}  // namespace kdtest

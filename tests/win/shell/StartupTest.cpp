// The launcher's start-up as a real process: single-instance rule, settings file, host
// preparation. Each test runs a fresh copy of the installation folder, whose version check
// asks a stand-in service that lets the run go on.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/FirewallLists.h"
#include "support/ProcessWindows.h"
#include "support/TestInstall.h"
#include "version/LauncherRun.h"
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
  // that reaches the main window counts as ended there.
  RunResult Run(const std::string& arguments = "", const std::string& workingDirectory = "") {
    const LauncherRunResult launcher = RunLauncher(Options(arguments, workingDirectory));
    RunResult run;
    run.started = true;
    run.exited = launcher.Ended();
    run.exitCode = launcher.exitCode;
    for (const SeenMessage& m : launcher.messages) run.dialogs.push_back(m.dialog);
    return run;
  }

  static void ExpectOnlyAlreadyRunning(const RunResult& run) {
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.dialogs[0].caption, "Error");
    EXPECT_EQ(run.dialogs[0].MessageText(), kAlreadyRunning);
    EXPECT_EQ(run.dialogs[0].icon, BoxIcon::Stop);
  }

  static bool ShowedAlreadyRunning(const RunResult& run) {
    for (const SeenDialog& d : run.dialogs)
      if (d.MessageText() == kAlreadyRunning) return true;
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
    const RunResult run = Run();
    ExpectOnlyAlreadyRunning(run);
    // It ended before the host preparation.
    EXPECT_TRUE(FirewallLists::Values(FirewallList::Domain).empty());
  }
}

TEST_F(Startup, ASecondLauncherEndsWhileTheFirstShowsItsSplash) {
  // The first launcher's version check waits for the service, keeping its splash on screen.
  service_->SetScenario("delay-ms: 2500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  RunningProcess first(Options());
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(first.WaitForWindow(IsSplash, 15000));
  // It holds "Global\KD_GAME" while it runs.
  ExpectOnlyAlreadyRunning(Run());
  // The first goes on to its main window, untouched by the second.
  EXPECT_TRUE(first.WaitForWindow(IsMainWindow, 15000));
}

TEST_F(Startup, MutexEnableZeroInTheWorkingDirectoryTurnsTheChecksOff) {
  HeldMutex launcher("Global\\KD_LAUNCHER");
  HeldMutex game("Global\\KD_GAME");
  work_.Write("Connect.cfg", "[MutexSetup]\r\nMutexEnable=0\r\n");
  const RunResult run = Run();
  ASSERT_TRUE(run.exited);
  EXPECT_FALSE(ShowedAlreadyRunning(run));
  // It went on to the host preparation.
  EXPECT_EQ(FirewallLists::Values(FirewallList::Domain).count(LauncherPath()), 1u);
}

TEST_F(Startup, MutexEnableZeroLetsTwoLaunchersRunSideBySide) {
  work_.Write("Connect.cfg", "[MutexSetup]\r\nMutexEnable=0\r\n");
  service_->SetScenario("delay-ms: 2500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  const size_t requestsBefore = service_->CheckRequests().size();
  RunningProcess first(Options());
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(first.WaitForWindow(IsSplash, 15000));
  const RunResult second = Run();
  ASSERT_TRUE(second.exited);
  EXPECT_TRUE(second.dialogs.empty());
  // Both reach their main windows.
  EXPECT_TRUE(first.WaitForWindow(IsMainWindow, 15000));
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
    const RunResult run = Run();
    ASSERT_TRUE(run.exited);
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(FirewallLists::Values(FirewallList::Domain), expected);
    EXPECT_EQ(FirewallLists::Values(FirewallList::Standard), expected);
  }
}

TEST_F(Startup, AMissingFirewallListIsSkippedSilently) {
  FirewallLists onlyStandard(false, true);
  const RunResult run = Run();
  ASSERT_TRUE(run.exited);
  EXPECT_TRUE(run.dialogs.empty());
  EXPECT_FALSE(FirewallLists::Exists(FirewallList::Domain));
  EXPECT_EQ(FirewallLists::Values(FirewallList::Standard).size(), 2u);
}

TEST_F(Startup, DeletesTheTraceFileBesideTheLauncherOnly) {
  install_.Write("eTracer.aes", "trace");
  work_.Write("eTracer.aes", "trace");
  ASSERT_TRUE(Run().exited);
  EXPECT_FALSE(install_.Exists("eTracer.aes"));
  EXPECT_TRUE(work_.Exists("eTracer.aes"));
}

TEST_F(Startup, ACommandLineLongerThanFourKilobytesRunsNormally) {
  const std::string arguments = std::string(5000, 'a') + " -hxl /HalcyraPP:" + std::string(3000, 'p');
  const RunResult run = Run(arguments);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(run.dialogs.empty());
  EXPECT_EQ(FirewallLists::Values(FirewallList::Domain).size(), 2u);
}

}  // namespace
}  // namespace kdtest

// A version check that fails outright (either stage throws) must still end the splash, with
// the message and the result of an unreadable reply, instead of leaving it open for ever. The
// check runs once per process: ctest runs each test in a run of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "support/ProcessWindows.h"
#include "version/SplashHarness.h"
#include "version/win/DlgSplash.h"

namespace kdtest {
namespace {

struct Counts {
  std::atomic<int> fetches{0};
  int decisions = 0;
};

// Runs a splash with this check to its end, answering its message box.
void RunAndExpectUnreadable(const kd::version::VersionCheck& check) {
  const DWORD ui = GetCurrentThreadId();
  SeenDialog seen;
  std::thread answerer([&] { seen = AnswerMessageBox(ui); });
  CDlgSplash splash(check);
  EXPECT_EQ(splash.DoModal(), IDCANCEL);
  answerer.join();
  EXPECT_EQ(seen.MessageText(), "Could not Reader Parse");
  EXPECT_EQ(seen.icon, BoxIcon::Stop);
}

TEST(SplashWithFailingCheck, AThrowingNetworkStageEndsWithTheUnreadableReplyMessageAndCancel) {
  Counts counts;
  kd::version::VersionCheck check;
  check.fetch = [&]() -> kd::version::VersionFetch {
    ++counts.fetches;
    throw std::runtime_error("transfer set-up failed");
  };
  check.decide = [&](const kd::version::VersionFetch&) {
    ++counts.decisions;
    return kd::version::VersionDecision{};
  };
  RunAndExpectUnreadable(check);
  EXPECT_EQ(counts.fetches.load(), 1);
  EXPECT_EQ(counts.decisions, 0);
}

TEST(SplashWithFailingCheck, AThrowingDecisionEndsWithTheUnreadableReplyMessageAndCancel) {
  Counts counts;
  kd::version::VersionCheck check;
  check.fetch = [&] {
    ++counts.fetches;
    return kd::version::VersionFetch{};
  };
  check.decide = [&](const kd::version::VersionFetch&) -> kd::version::VersionDecision {
    ++counts.decisions;
    throw std::runtime_error("decision failed");
  };
  RunAndExpectUnreadable(check);
  EXPECT_EQ(counts.fetches.load(), 1);
  EXPECT_EQ(counts.decisions, 1);
}

}  // namespace
}  // namespace kdtest

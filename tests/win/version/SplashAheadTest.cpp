// The check's thread starts when the splash shows and prepares what sends nothing, while the
// window runs its caller's work for later; the network stage waits for the first tick, which
// deletes the stale files first. What the preparation holds is given back before the window
// hears the result. A splash closed before its first tick sends nothing at all. (One program, one process: the check runs at most once per process, and only
// the second splash here gets to its first tick.)
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "version/SplashHarness.h"
#include "version/win/DlgSplash.h"

namespace kdtest {
namespace {

// What happened, in the order it happened, from any thread.
class Steps {
public:
  void Add(const std::string& step) {
    const std::lock_guard<std::mutex> guard(lock_);
    steps_.push_back(step);
  }
  std::vector<std::string> Seen() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return steps_;
  }
  bool WaitFor(const std::string& step, DWORD timeoutMs) const {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
      for (const std::string& s : Seen())
        if (s == step) return true;
      if (GetTickCount64() > deadline) return false;
      Sleep(10);
    }
  }

private:
  mutable std::mutex lock_;
  std::vector<std::string> steps_;
};

bool IsShownSplash(HWND hwnd) { return WindowTextOf(hwnd) == "Kardune" && !HasButton(hwnd); }

// The steps without the window's work for later, which runs beside the check's preparation.
std::vector<std::string> CheckSteps(std::vector<std::string> steps) {
  std::erase(steps, std::string("while waiting"));
  return steps;
}

// Where a step came, or -1.
int PlaceOf(const std::vector<std::string>& steps, const std::string& step) {
  const auto found = std::find(steps.begin(), steps.end(), step);
  return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

// A check that records its stages; `onPrepare` runs on the check's thread while it prepares.
kd::version::VersionCheck RecordingCheck(Steps& steps, std::function<void()> onPrepare = {}) {
  kd::version::VersionCheck check;
  check.prepare = [&steps, onPrepare]() -> std::shared_ptr<const void> {
    steps.Add("prepared");
    if (onPrepare) onPrepare();
    return std::shared_ptr<const void>(new int(0), [&steps](const void* held) {
      steps.Add("given back");
      delete static_cast<const int*>(held);
    });
  };
  check.fetch = [&steps] {
    steps.Add("sent");
    return kd::version::VersionFetch{};
  };
  check.decide = [&steps](const kd::version::VersionFetch&) {
    steps.Add("decided");
    kd::version::VersionDecision go;
    go.next = kd::version::NextStep::kMainWindow;
    return go;
  };
  return check;
}

TEST(SplashAhead, PreparesWhileWaitingSendsOnlyAfterTheFirstTickAndNothingWhenClosedBefore) {
  const DWORD ui = GetCurrentThreadId();
  DWORD waitedOn = 0;
  const auto whileWaiting = [&](Steps& steps) {
    return [&] {
      waitedOn = GetCurrentThreadId();
      steps.Add("while waiting");
    };
  };
  {
    SCOPED_TRACE("closed before its first tick");
    Steps steps;
    // The close request reaches the window while the check prepares, well before the tick.
    const auto closeTheSplash = [ui] {
      if (HWND splash = WaitForThreadWindow(ui, IsShownSplash, 10000)) SendMessageW(splash, WM_CLOSE, 0, 0);
    };
    CDlgSplash splash(RecordingCheck(steps, closeTheSplash), [&] { steps.Add("stale files deleted"); },
                      whileWaiting(steps));
    EXPECT_EQ(splash.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.WaitFor("given back", 5000));
    Sleep(300);  // past the tick that never came
    EXPECT_EQ(CheckSteps(steps.Seen()), (std::vector<std::string>{"prepared", "given back"}));
    EXPECT_FALSE(splash.Decision().has_value());
  }
  {
    SCOPED_TRACE("to its end");
    Steps steps;
    waitedOn = 0;
    CDlgSplash splash(RecordingCheck(steps), [&] { steps.Add("stale files deleted"); }, whileWaiting(steps));
    EXPECT_EQ(splash.DoModal(), IDOK);
    const std::vector<std::string> seen = steps.Seen();
    EXPECT_EQ(CheckSteps(seen),
              (std::vector<std::string>{"prepared", "stale files deleted", "sent", "given back", "decided"}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "while waiting"), 1);
    EXPECT_LT(PlaceOf(seen, "while waiting"), PlaceOf(seen, "stale files deleted"));
    EXPECT_EQ(waitedOn, ui);
  }
}

}  // namespace
}  // namespace kdtest

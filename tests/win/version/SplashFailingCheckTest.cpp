// A version check that fails outright (it throws) must still end the splash, with the message
// and the result of an unreadable reply, instead of leaving it open for ever.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "support/ProcessWindows.h"
#include "version/SplashHarness.h"
#include "version/win/DlgSplash.h"

namespace kdtest {
namespace {

TEST(SplashWithFailingCheck, EndsWithTheUnreadableReplyMessageAndCancel) {
  const DWORD ui = GetCurrentThreadId();
  std::string message;
  BoxIcon messageIcon = BoxIcon::None;
  std::thread answerer([&] {
    const SeenDialog seen = AnswerMessageBox(ui);
    message = seen.MessageText();
    messageIcon = seen.icon;
  });
  int runs = 0;
  CDlgSplash splash([&]() -> kd::version::VersionDecision {
    ++runs;
    throw std::runtime_error("transfer set-up failed");
  });
  const INT_PTR result = splash.DoModal();
  answerer.join();
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(message, "Could not Reader Parse");
  EXPECT_EQ(messageIcon, BoxIcon::Stop);
}

}  // namespace
}  // namespace kdtest

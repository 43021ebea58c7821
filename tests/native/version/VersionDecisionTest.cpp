/*
 * Checks how a version outcome, or a failed or empty fetch, becomes the next step: the main window
 * or quit, with the maintenance value, whether a patch was asked for, and the message to show. The
 * game manager is a callback handed the patch address. The tests record each address it gets and
 * answer from the case, so they also prove when it is never called.
 */
#include "version/VersionDecision.h"

#include <gtest/gtest.h>

#include <vector>

#include "version/VersionMessages.h"

namespace kd::version {
namespace {

// One row per reply body: the callback's answer first, then what the decision must hold and the
// addresses the callback must have been handed.
struct Case {
  const char* name;
  const char* reply;
  bool patchTaken;  // what the game manager answers, if asked
  NextStep next;
  std::optional<int> maintenance;
  bool patchRequested;
  const char* message;
  std::vector<std::string> patchAddresses;  // what the game manager was asked
};

TEST(DecideOnReply, TurnsEveryReplyIntoTheNextStepAndItsMessage) {
  const Case cases[] = {
      {"go on", R"({"service_code":"kd_classic","Result":0})", true, NextStep::kMainWindow, std::nullopt, false, "", {}},
      {"go on under maintenance", R"({"service_code":"kd_classic","Result":0,"maintenance_flag":1})", true,
       NextStep::kMainWindow, 1, false, "", {}},
      {"patch taken", R"({"service_code":"kd_classic","Result":1,"patch_url":"http%3a%2F%2Fp"})", true,
       NextStep::kQuit, std::nullopt, true, "", {"http://p"}},
      {"patch refused", R"({"service_code":"kd_classic","Result":1})", false, NextStep::kQuit, std::nullopt, false,
       msg::kPatcherRefused, {""}},
      {"wrong service", R"({"service_code":"other","Result":0})", true, NextStep::kQuit, std::nullopt, false,
       msg::kServiceCodeMismatch, {}},
      {"not JSON", "<html>500</html>", true, NextStep::kQuit, std::nullopt, false, msg::kReplyUnreadable, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    // The recorded list shows both whether the game manager was asked and with which address.
    const VersionDecision d = DecideOnReply(EvaluateVersionReply(c.reply), [&](const std::string& address) {
      asked.push_back(address);
      return c.patchTaken;
    });
    EXPECT_EQ(d.next, c.next) << c.name;
    EXPECT_EQ(d.maintenance, c.maintenance) << c.name;
    EXPECT_EQ(d.patchRequested, c.patchRequested) << c.name;
    EXPECT_EQ(d.message, c.message) << c.name;
    EXPECT_EQ(asked, c.patchAddresses) << c.name;
  }
}

TEST(DecideOnReply, AMissingGameManagerCountsAsARefusedPatch) {
  // An empty callback is passed, and the decision treats it as a refusal rather than calling it.
  const VersionDecision d = DecideOnReply(EvaluateVersionReply(R"({"service_code":"kd_classic","Result":1})"), {});
  EXPECT_EQ(d.next, NextStep::kQuit);
  EXPECT_FALSE(d.patchRequested);
  EXPECT_EQ(d.message, msg::kPatcherRefused);
}

TEST(DecideOnFetch, AConnectFailureQuitsWithItsMessageAndAsksTheGameManagerNothing) {
  const VersionOutcome patch = EvaluateVersionReply(R"({"service_code":"kd_classic","Result":1,"patch_url":"p"})");
  struct FetchCase {
    const char* name;
    // A fetch holds an optional failure text and then an outcome, in the order the table's braces
    // fill them.
    VersionFetch fetch;
    NextStep next;
    const char* message;
    std::vector<std::string> patchAddresses;
  };
  const FetchCase cases[] = {
      // A failed transfer leaves no reply to act on, whatever an outcome would say.
      {"connect failure", {"Can not connect", patch}, NextStep::kQuit, "Can not connect", {}},
      {"reply", {std::nullopt, patch}, NextStep::kQuit, "", {"p"}},
      {"go on", {std::nullopt, EvaluateVersionReply(R"({"service_code":"kd_classic"})")}, NextStep::kMainWindow, "",
       {}},
      // Nothing was read (a reply cut off at the size limit): unreadable.
      {"nothing read", {}, NextStep::kQuit, msg::kReplyUnreadable, {}},
  };
  for (const FetchCase& c : cases) {
    std::vector<std::string> asked;
    const VersionDecision d = DecideOnFetch(c.fetch, [&](const std::string& address) {
      asked.push_back(address);
      return true;
    });
    EXPECT_EQ(d.next, c.next) << c.name;
    EXPECT_EQ(d.message, c.message) << c.name;
    EXPECT_EQ(asked, c.patchAddresses) << c.name;
  }
}

TEST(FailureDecisions, QuitWithTheirMessage) {
  EXPECT_EQ(DecideOnTransferFailure("no route").message, "no route");
  EXPECT_EQ(DecideOnTransferFailure("no route").next, NextStep::kQuit);
  EXPECT_EQ(UnreadableReplyDecision().message, msg::kReplyUnreadable);
  EXPECT_EQ(UnreadableReplyDecision().next, NextStep::kQuit);
}

}  // namespace
}  // namespace kd::version

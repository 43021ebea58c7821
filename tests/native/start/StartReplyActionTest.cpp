/*
 * Checks how a start reply from the server is handled. DecideStartReply combines the reply's
 * result, error code and redirect flag with the launch state's passport and -hxl switch into one
 * action. ActOnStartReply carries out that action through the StartReplyEffects callbacks. It
 * returns whether the window stays, ends with OK, or ends with Cancel.
 */
#include "start/StartReplyAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd {
namespace {

// Builds a reply with only the fields these tests vary; the patch address defaults to empty.
net::StartReply Reply(int32_t result, int32_t errorCode, int32_t redirect, std::u16string address = u"") {
  net::StartReply reply;
  reply.result = result;
  reply.errorCode = errorCode;
  reply.redirectFlag = redirect;
  reply.patchAddress = std::move(address);
  return reply;
}

TEST(DecideStartReply, FollowsResultRedirectPassportAndThePortalSwitch) {
  struct Case {
    const char* name;
    int32_t result, errorCode, redirect;
    const char* commandLine;
    StartReplyAction expected;
  } cases[] = {
      {"allowed, no passport", 1, 0, 0, "Upgrader.exe /Server:7", StartReplyAction::kOpenOtherLauncher},
      {"allowed, passport", 1, 0, 0, "Upgrader.exe /HalcyraPP:abc", StartReplyAction::kNothing},
      {"allowed, redirect 1", 1, 0, 1, "Upgrader.exe", StartReplyAction::kNothing},
      {"allowed, redirect 1 under -hxl", 1, 0, 1, "Upgrader.exe -hxl", StartReplyAction::kOpenOtherLauncher},
      {"allowed, -hxl and a passport", 1, 0, 1, "Upgrader.exe -hxl /HalcyraPP:abc", StartReplyAction::kNothing},
      {"passport prefix later in a token", 1, 0, 0, "Upgrader.exe x/HalcyraPP:abc", StartReplyAction::kOpenOtherLauncher},
      {"any non-zero result allows", -5, 0, 0, "Upgrader.exe", StartReplyAction::kOpenOtherLauncher},
      {"refused, user limit", 0, 20, 0, "Upgrader.exe /HalcyraPP:abc", StartReplyAction::kReportUserLimit},
      {"refused otherwise", 0, 21, 1, "Upgrader.exe", StartReplyAction::kRequestPatch},
  };
  // In these cases, an allowed reply (any non-zero result) does nothing when there is a passport.
  // Without one, it opens the other launcher for redirect 0, and for redirect 1 only under -hxl. A
  // refused reply reports the user limit for error 20 and asks for a patch otherwise.
  for (const Case& c : cases) {
    EXPECT_EQ(DecideStartReply(Reply(c.result, c.errorCode, c.redirect), ParseLaunchState(c.commandLine)), c.expected)
        << c.name;
  }
}

TEST(ActOnStartReply, CarriesOutExactlyTheDecidedEffectAndSaysHowTheWindowEnds) {
  struct Case {
    const char* name;
    net::StartReply reply;
    const char* commandLine;
    bool managerTakes;
    // Expected: the effects carried out, in order; the address the manager was handed.
    std::vector<std::string> effects;
    std::u16string patchAddress;
    WindowNext next;
  };
  const Case cases[] = {
      {"the other launcher, then Cancel", Reply(1, 0, 0), "Upgrader.exe", true, {"other launcher"}, u"",
       WindowNext::kEndCancel},
      {"an allowed start with a passport stays", Reply(1, 0, 0), "Upgrader.exe /HalcyraPP:p", true, {}, u"",
       WindowNext::kStay},
      {"the user limit, then OK", Reply(0, 20, 0, u"http://h/p"), "Upgrader.exe", true, {"user limit"}, u"",
       WindowNext::kEndOk},
      {"an update the manager takes, then OK", Reply(0, 7, 0, u"http://h/caf\u00e9"), "Upgrader.exe", true,
       {"patch"}, u"http://h/caf\u00e9", WindowNext::kEndOk},
      {"an update the manager refuses stays", Reply(0, 7, 0, u"http://h/p"), "Upgrader.exe", false, {"patch"},
       u"http://h/p", WindowNext::kStay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // done records each callback as it runs, so both the order and the count of effects can be
    // compared.
    std::vector<std::string> done;
    std::u16string handed;
    StartReplyEffects effects;
    effects.openOtherLauncher = [&] { done.push_back("other launcher"); };
    effects.reportUserLimit = [&] { done.push_back("user limit"); };
    effects.requestPatch = [&](const std::u16string& address) {
      done.push_back("patch");
      handed = address;
      // The manager's answer decides the outcome: taken ends the window with OK, refused keeps it
      // open.
      return c.managerTakes;
    };
    EXPECT_EQ(ActOnStartReply(c.reply, ParseLaunchState(c.commandLine), effects), c.next);
    EXPECT_EQ(done, c.effects);
    // The user-limit case is handed no address, even though its reply carries one.
    EXPECT_TRUE(handed == c.patchAddress);
  }
}

TEST(ActOnStartReply, AnUpdateWithNoOneToTakeItLeavesTheWindowOpen) {
  // No requestPatch callback is set, so the update has nowhere to go and the window stays.
  EXPECT_EQ(ActOnStartReply(Reply(0, 7, 0, u"x"), ParseLaunchState("Upgrader.exe"), StartReplyEffects{}),
            WindowNext::kStay);
}

}  // namespace
}  // namespace kd

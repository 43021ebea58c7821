#include "start/StartReplyAction.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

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
  for (const Case& c : cases) {
    net::StartReply reply;
    reply.result = c.result;
    reply.errorCode = c.errorCode;
    reply.redirectFlag = c.redirect;
    EXPECT_EQ(DecideStartReply(reply, ParseLaunchState(c.commandLine)), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kd

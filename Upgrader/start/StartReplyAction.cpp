/*
 * Maps the service's start reply to one action, then carries it out through optional callbacks and
 * returns how the main window goes on. A callback left empty is skipped, but the window result
 * stays the same, except for the patch request, which then leaves the window open.
 */
#include "start/StartReplyAction.h"

namespace kd {

StartReplyAction DecideStartReply(const net::StartReply& reply, const LaunchState& launch) {
  if (reply.result != 0) {
    // A -hxl launch ignores the redirect flag, so with no passport token a non-zero result always
    // opens the other launcher.
    const int32_t redirect = launch.hxlSwitch == 1 ? 0 : reply.redirectFlag;
    return redirect == 0 && !launch.HasPassport() ? StartReplyAction::kOpenOtherLauncher : StartReplyAction::kNothing;
  }
  return reply.errorCode == net::kErrorUserLimit ? StartReplyAction::kReportUserLimit : StartReplyAction::kRequestPatch;
}

WindowNext ActOnStartReply(const net::StartReply& reply, const LaunchState& launch, const StartReplyEffects& effects) {
  switch (DecideStartReply(reply, launch)) {
    case StartReplyAction::kNothing:
      return WindowNext::kStay;
    case StartReplyAction::kOpenOtherLauncher:
      if (effects.openOtherLauncher) effects.openOtherLauncher();
      return WindowNext::kEndCancel;
    case StartReplyAction::kReportUserLimit:
      if (effects.reportUserLimit) effects.reportUserLimit();
      return WindowNext::kEndOk;
    case StartReplyAction::kRequestPatch:
      // A refused request is not reported: the window stays.
      return effects.requestPatch && effects.requestPatch(reply.patchAddress) ? WindowNext::kEndOk : WindowNext::kStay;
  }
  return WindowNext::kStay;
}

}  // namespace kd

#include "start/StartReplyAction.h"

namespace kd {

StartReplyAction DecideStartReply(const net::StartReply& reply, const LaunchState& launch) {
  if (reply.result != 0) {
    const int32_t redirect = launch.hxlSwitch == 1 ? 0 : reply.redirectFlag;
    return redirect == 0 && !launch.HasPassport() ? StartReplyAction::kOpenOtherLauncher : StartReplyAction::kNothing;
  }
  return reply.errorCode == net::kErrorUserLimit ? StartReplyAction::kReportUserLimit : StartReplyAction::kRequestPatch;
}

}  // namespace kd

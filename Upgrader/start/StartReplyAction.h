#pragma once
// What the main window does with a start reply of the auth server.
#include "net/StartReply.h"
#include "start/LaunchState.h"

namespace kd {

enum class StartReplyAction {
  kNothing,            // the window stays as it is
  kOpenOtherLauncher,  // open "KarduneLauncher.exe" and end the window with Cancel
  kReportUserLimit,    // show the user-limit message and end the window with OK
  kRequestPatch,       // hand the reply's address to the game manager; OK when it takes it
};

// An allowed start sends a player without a passport to the other launcher, unless the reply's
// redirect flag says otherwise (the portal's own launch takes the flag as 0). A refused start is
// the user limit (error 20) or an update to fetch.
StartReplyAction DecideStartReply(const net::StartReply& reply, const LaunchState& launch);

}  // namespace kd

#pragma once
// What the main window does with a start reply of the auth server: the decision, and carrying
// it out through effects the Windows side hands in.
#include <functional>
#include <string>

#include "net/StartReply.h"
#include "start/LaunchState.h"
#include "start/WindowNext.h"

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

// What carrying out a start reply asks of the system. An effect left empty counts as done,
// except the patch request, which then counts as refused.
struct StartReplyEffects {
  std::function<void()> openOtherLauncher;  // outcome not looked at
  std::function<void()> reportUserLimit;    // returns once the player has answered
  // The reply's patch address as it came (UTF-16); true when the game manager took the request.
  std::function<bool(const std::u16string& patchAddress)> requestPatch;
};

// Decides, carries out, and says what the window does next.
WindowNext ActOnStartReply(const net::StartReply& reply, const LaunchState& launch, const StartReplyEffects& effects);

}  // namespace kd

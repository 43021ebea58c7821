#pragma once
// The version check in two stages. The network stage (the POST and the reading of what came
// back) touches no window and not the portal, so it may run on a thread of its own; the
// decision stage (the update request to the portal's game manager) runs on the user-interface
// thread, where the portal library lives. The splash only shows, times and runs them.
#include <functional>
#include <memory>
#include <string>

#include "ui/WebEndpoints.h"
#include "version/VersionDecision.h"

class CHXCOClientObject;

namespace kd::version {

struct VersionCheckInputs {
  std::string serviceAddress;   // where the check is posted
  WebEndpoints web;             // names the set-language page when the service cannot be reached
  std::string launcherFolder;   // the update request's directory
  std::string commandLineAnsi;  // the update request's command line
};

struct VersionCheck {
  // What the network stage needs that sends nothing (the transfer library's set-up, the
  // account's proxy settings), done ahead on the stage's thread while the splash waits for its
  // first tick; what it returns is held until the stage has ended. Optional.
  std::function<std::shared_ptr<const void>()> prepare;
  // The network stage: at most the transfer time-out. It holds copies of everything it uses,
  // so it may outlive whoever started it.
  std::function<VersionFetch()> fetch;
  // The decision on what the network stage brought back; hands an update to the game manager.
  std::function<VersionDecision(const VersionFetch&)> decide;
};

// Both stages for these inputs. The connection-failure text is loaded from the resources here,
// on the calling thread.
VersionCheck MakeVersionCheck(const VersionCheckInputs& inputs, CHXCOClientObject& portal);

}  // namespace kd::version

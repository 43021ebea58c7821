#pragma once
// The version check: one POST to the version service, and the decision its reply gives. It
// takes everything it needs as arguments; the splash only shows, times and runs it.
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

// Posts the check (at most the transfer time-out), evaluates the reply and, when an update is
// due, hands it to the portal's game manager.
VersionDecision CheckClientVersion(const VersionCheckInputs& inputs, CHXCOClientObject& portal);

}  // namespace kd::version

#pragma once
// What the version check decides for the run: go on to the main window, or quit, with the
// message to show first. Pure logic over an evaluated reply; the transfer and the game
// manager are handed in by the Windows side.
#include <functional>
#include <optional>
#include <string>

#include "version/VersionReply.h"

namespace kd::version {

enum class NextStep { kMainWindow, kQuit };

struct VersionDecision {
  NextStep next = NextStep::kQuit;
  // The service's maintenance flag (0 or 1) when its reply carried one.
  std::optional<int> maintenance;
  // The game manager took an update request; the launcher quits and leaves it the update.
  bool patchRequested = false;
  // Shown over the splash before it ends; empty for none.
  std::string message;
};

// Hands the percent-decoded patch address to the game manager; true when it took the request.
using PatchRequester = std::function<bool(const std::string& patchAddress)>;

// What the check brings back from the network, before anything is decided: the evaluated
// reply, or the message naming why the service could not be reached.
struct VersionFetch {
  std::optional<std::string> connectFailure;
  VersionOutcome outcome;  // meaningful only without a connect failure
};

// The decision for what came back from the network; the game manager is asked only for a
// reply that demands an update.
VersionDecision DecideOnFetch(const VersionFetch& fetch, const PatchRequester& requestPatch);

// The decision for a reply that arrived.
VersionDecision DecideOnReply(const VersionOutcome& outcome, const PatchRequester& requestPatch);

// The decision when the service could not be reached; message names the failure.
VersionDecision DecideOnTransferFailure(std::string message);

// The decision when the reply could not be read, or the check itself failed.
VersionDecision UnreadableReplyDecision();

}  // namespace kd::version

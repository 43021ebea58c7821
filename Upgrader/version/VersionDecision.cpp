/*
 * Turns a fetched, evaluated version reply into the run's decision. A connect failure, or an
 * unreadable or foreign reply, quits with its message. A reply that allows the start goes on to
 * the main window, and one that demands an update asks the game manager and then quits.
 */
#include "version/VersionDecision.h"

#include "version/VersionMessages.h"

namespace kd::version {
namespace {

// next keeps its default kQuit, so every decision built here ends the run.
VersionDecision Quit(std::string message) {
  VersionDecision decision;
  decision.message = std::move(message);
  return decision;
}

}  // namespace

VersionDecision DecideOnReply(const VersionOutcome& outcome, const PatchRequester& requestPatch) {
  VersionDecision decision;
  switch (outcome.verdict) {
    case VersionVerdict::kUnreadable:
      return UnreadableReplyDecision();
    case VersionVerdict::kServiceCodeMismatch:
      return Quit(msg::kServiceCodeMismatch);
    case VersionVerdict::kGoOn:
      decision.next = NextStep::kMainWindow;
      break;
    case VersionVerdict::kPatch:
      // Taken or not, the launcher quits and leaves the update to the game manager.
      decision.patchRequested = requestPatch && requestPatch(outcome.patchAddress);
      if (!decision.patchRequested) decision.message = msg::kPatcherRefused;
      break;
  }
  decision.maintenance = outcome.maintenance;
  return decision;
}

VersionDecision DecideOnFetch(const VersionFetch& fetch, const PatchRequester& requestPatch) {
  if (fetch.connectFailure) return DecideOnTransferFailure(*fetch.connectFailure);
  return DecideOnReply(fetch.outcome, requestPatch);
}

VersionDecision DecideOnTransferFailure(std::string message) { return Quit(std::move(message)); }

VersionDecision UnreadableReplyDecision() { return Quit(msg::kReplyUnreadable); }

}  // namespace kd::version

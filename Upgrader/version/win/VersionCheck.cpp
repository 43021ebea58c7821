#include "version/win/VersionCheck.h"

#include "framework/MessageBox.h"
#include "portal/PatchRequest.h"
#include "portal/win/HXCOClientObject.h"
#include "res/resource.h"
#include "ui/LanguageAddresses.h"
#include "version/ConnectFailureText.h"
#include "version/VersionRequest.h"
#include "version/win/VersionTransfer.h"

namespace kd::version {

VersionDecision CheckClientVersion(const VersionCheckInputs& inputs, CHXCOClientObject& portal) {
  const TransferResult transfer = PostVersionRequest(inputs.serviceAddress, FormatRequestBody());

  // A reply we stopped ourselves (too long, or not storable) is unreadable rather than a
  // connection problem.
  if (transfer.reply.Incomplete()) return UnreadableReplyDecision();
  if (transfer.code != CURLE_OK) {
    // Before the main window exists no language is selected: the en-US page is named.
    return DecideOnTransferFailure(FormatConnectFailure(LoadResourceString(IDS_CANNOT_CONNECT),
                                                        GetSetLanguageAddress(inputs.web, std::nullopt),
                                                        curl_easy_strerror(transfer.code)));
  }
  return DecideOnReply(EvaluateVersionReply(transfer.reply.body), [&](const std::string& patchAddress) {
    return portal.ExecuteHGMPatcher(kd::portal::PatchRequestAfterVersionCheck(patchAddress, inputs.launcherFolder,
                                                                              inputs.commandLineAnsi)) != 0;
  });
}

}  // namespace kd::version

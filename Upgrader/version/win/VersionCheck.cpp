#include "version/win/VersionCheck.h"

#include "framework/MessageBox.h"
#include "portal/PatchRequest.h"
#include "portal/win/HXCOClientObject.h"
#include "res/resource.h"
#include "ui/LanguageAddresses.h"
#include "version/ConnectFailureText.h"
#include "version/VersionRequest.h"
#include "version/win/CurlHandles.h"
#include "version/win/SystemProxy.h"
#include "version/win/VersionTransfer.h"
#include "version/win/WinHttpFunctions.h"

namespace kd::version {
namespace {

// What the network stage needs, owned by it.
struct FetchInputs {
  std::string serviceAddress;
  WebEndpoints web;
  std::string connectFailurePattern;  // string-table text 130
};

VersionFetch FetchVersionReply(const FetchInputs& inputs) {
  const TransferResult transfer = PostVersionRequest(inputs.serviceAddress, FormatRequestBody());
  VersionFetch fetch;
  // A reply we stopped ourselves (too long, or not storable) is unreadable rather than a
  // connection problem.
  if (transfer.reply.Incomplete()) return fetch;
  if (transfer.code != CURLE_OK) {
    // Before the main window exists no language is selected: the en-US page is named.
    fetch.connectFailure = FormatConnectFailure(inputs.connectFailurePattern,
                                                GetSetLanguageAddress(inputs.web, std::nullopt),
                                                curl_easy_strerror(transfer.code));
    return fetch;
  }
  fetch.outcome = EvaluateVersionReply(transfer.reply.body);
  return fetch;
}

bool RequestPatch(const VersionCheckInputs& inputs, CHXCOClientObject& portal, const std::string& patchAddress) {
  return portal.ExecuteHGMPatcher(
             kd::portal::PatchRequestAfterVersionCheck(patchAddress, inputs.launcherFolder, inputs.commandLineAnsi)) != 0;
}

}  // namespace

VersionCheck MakeVersionCheck(const VersionCheckInputs& inputs, CHXCOClientObject& portal) {
  FetchInputs fetchInputs{inputs.serviceAddress, inputs.web, LoadResourceString(IDS_CANNOT_CONNECT)};
  VersionCheck check;
  check.prepare = [address = inputs.serviceAddress]() -> std::shared_ptr<const void> {
    // The transfer library's global set-up and WinHTTP, which the settings read loads, are held
    // until the transfer is done: neither is set up twice, and WinHTTP goes with the check.
    struct Prepared {
      ScopedCurlGlobal library;
      WinHttpUse winHttp;
    };
    auto prepared = std::make_shared<const Prepared>();
    ReadProxySettingsAhead(address);
    return prepared;
  };
  check.fetch = [fetchInputs = std::move(fetchInputs)] { return FetchVersionReply(fetchInputs); };
  check.decide = [inputs, &portal](const VersionFetch& fetch) {
    return DecideOnFetch(fetch,
                         [&](const std::string& patchAddress) { return RequestPatch(inputs, portal, patchAddress); });
  };
  return check;
}

}  // namespace kd::version

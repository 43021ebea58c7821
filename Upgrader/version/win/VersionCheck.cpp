// The version check: one POST to the version service while the splash is on screen, and the
// splash's end result from its reply.
#include <windows.h>

#include <curl/curl.h>

#include "framework/MessageBox.h"
#include "portal/win/HXCOClientObject.h"
#include "res/resource.h"
#include "shell/win/EndpointSettings.h"
#include "shell/win/HostPreparation.h"
#include "shell/win/UpgradeApp.h"
#include "ui/LanguageAddresses.h"
#include "version/ConnectFailureText.h"
#include "version/VersionMessages.h"
#include "version/VersionReply.h"
#include "version/VersionRequest.h"
#include "version/win/CurlHandles.h"
#include "version/win/DlgSplash.h"

namespace {

void ShowSplashError(HWND splash, const char* text) { MessageBoxA(splash, text, "Error", MB_OK | MB_ICONERROR); }

}  // namespace

void CDlgSplash::CheckClientVersion() {
  kd::DeleteStaleFiles();

  const kd::ScopedCurlGlobal global;
  kd::ScopedCurlEasy transfer(curl_easy_init());
  const std::string address = kd::VersionServiceAddress(kd::LauncherEndpoints());
  const std::string body = kd::version::FormatRequestBody();
  CURLcode result = CURLE_FAILED_INIT;
  if (transfer) {
    CURL* t = transfer.Get();
    curl_easy_setopt(t, CURLOPT_URL, address.c_str());
    curl_easy_setopt(t, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(t, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(t, CURLOPT_TIMEOUT, kd::version::kTransferTimeoutSeconds);
    curl_easy_setopt(t, CURLOPT_WRITEFUNCTION, &CDlgSplash::OnVersionReplyData);
    curl_easy_setopt(t, CURLOPT_WRITEDATA, this);
    result = curl_easy_perform(t);
  }

  // A reply cut off at the size limit ends the transfer from our side; it is unreadable rather
  // than a connection problem.
  if (result != CURLE_OK && !m_bReplyOverLimit) {
    const std::string text = kd::version::FormatConnectFailure(
        kd::LoadResourceString(IDS_CANNOT_CONNECT), kd::GetSetLanguageAddress(kd::LauncherEndpoints(), std::nullopt),
        curl_easy_strerror(result));
    ShowSplashError(m_hWnd, text.c_str());
    EndDialog(IDCANCEL);
    return;
  }
  ActOnReply();
}

void CDlgSplash::ActOnReply() {
  using kd::version::VersionVerdict;
  const kd::version::VersionOutcome outcome =
      m_bReplyOverLimit ? kd::version::VersionOutcome{} : kd::version::EvaluateVersionReply(m_strVersionReply);
  if (outcome.maintenance) theApp.m_nMaintenance = *outcome.maintenance;

  switch (outcome.verdict) {
    case VersionVerdict::kUnreadable:
      ShowSplashError(m_hWnd, kd::msg::kReplyUnreadable);
      EndDialog(IDCANCEL);
      return;
    case VersionVerdict::kServiceCodeMismatch:
      ShowSplashError(m_hWnd, kd::msg::kServiceCodeMismatch);
      EndDialog(IDCANCEL);
      return;
    case VersionVerdict::kGoOn:
      EndDialog(IDOK);
      return;
    case VersionVerdict::kPatch: {
      const uint32_t taken = CHXCOClientObject::GetInstance().ExecuteHGMPatcher(
          kd::version::kPatchGameCode, outcome.patchAddress.c_str(), theApp.m_strLauncherFolder.c_str(),
          theApp.GetCommandLineAnsi().c_str(), 1, 0, 1, "", 0, "", 0);
      if (taken == 0) ShowSplashError(m_hWnd, kd::msg::kPatcherRefused);
      // Either way the launcher ends and leaves the update to the game manager.
      EndDialog(IDCANCEL);
      return;
    }
  }
}

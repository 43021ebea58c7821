#include "shell/win/StartupSeams.h"

#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "portal/win/HXCOClientObject.h"
#include "shell/Messages.h"
#include "shell/win/HostPreparation.h"
#include "version/win/DlgSplash.h"

// Where start-up hands over to the other subsystems.
namespace kd::startup {

bool PreparePortal() {
  CHXCOClientObject& portal = CHXCOClientObject::GetInstance();
  if (portal.SetPatchOption(0) == 0 || portal.SetLocale(768, 600, nullptr, nullptr) == 0) {
    kd::ShowError(kd::msg::kHgmInitFailed);
    return false;
  }
  if (portal.IsHGMInstalled() == 0) {
    kd::ShowError(kd::msg::kHgmNotFound);
    return false;
  }
  return true;
}

SplashOutcome RunSplash(const kd::version::VersionCheckInputs& inputs) {
  // The stale files go on the first tick, before the check starts; while the splash waits for
  // that tick, the main window's first libraries load.
  CDlgSplash splash(kd::version::MakeVersionCheck(inputs, CHXCOClientObject::GetInstance()), &kd::DeleteStaleFiles,
                    &CUpgradeDlg::LoadLibrariesAhead);
  SplashOutcome outcome;
  // Only Cancel ends the run; any other result (a splash that could not be created) goes on.
  outcome.result = splash.DoModal() == IDCANCEL ? IDCANCEL : IDOK;
  if (splash.Decision()) outcome.maintenance = splash.Decision()->maintenance;
  return outcome;
}

void RunMainWindow(const kd::MainWindowContext& context) {
  CUpgradeDlg dialog(context);
  CWinApp* app = CWinApp::Current();
  if (app) app->m_pMainWnd = &dialog;
  dialog.DoModal();
  if (app) app->m_pMainWnd = nullptr;
}

}  // namespace kd::startup

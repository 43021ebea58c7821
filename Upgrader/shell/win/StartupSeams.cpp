#include "shell/win/StartupSeams.h"

#include "framework/MessageBox.h"
#include "portal/win/HXCOClientObject.h"
#include "shell/Messages.h"
#include "version/win/DlgSplash.h"

// Where start-up hands over to the other subsystems. Until the main window exists, a splash
// that ends with OK finishes the run.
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

INT_PTR RunSplash() {
  CDlgSplash splash;
  return splash.DoModal() == IDCANCEL ? IDCANCEL : IDOK;
}

void RunMainWindow() {}

}  // namespace kd::startup

#include "InProcessMainWindow.h"

#include <thread>

#include "LauncherProcess.h"
#include "res/resource.h"
#include "version/SplashHarness.h"

namespace kdtest {
namespace {

bool IsBoxOfThisTest(HWND hwnd) { return WindowTextOf(hwnd) == "Error" && HasButton(hwnd); }

}  // namespace

kd::MainWindowContext ContextFor(const TestInstall& install, const VersionService& service, const kd::LaunchState& launch) {
  kd::MainWindowContext context;
  // Only a pointer is kept, so `launch` must outlive every use of the context.
  context.launch = &launch;
  const std::string base = service.BaseAddress();
  context.web = kd::WebEndpoints{base, base, base, base};
  context.launcherFolder = install.Path();
  return context;
}

INT_PTR RunMainWindow(const kd::MainWindowContext& context, const std::function<void(DWORD uiThread)>& driver) {
  // As in the launcher, the window starts COM and the browser's host class itself, for its banner.
  const DWORD ui = GetCurrentThreadId();
  std::thread side([&] { driver(ui); });
  CUpgradeDlg dialog(context);
  const INT_PTR result = dialog.DoModal();
  // Waits for the driver even after the dialog has ended; a driver still waiting for a window
  // holds this call until its timeout.
  side.join();
  return result;
}

HWND WaitForMessageBox(DWORD thread, DWORD timeoutMs) { return WaitForThreadWindow(thread, IsBoxOfThisTest, timeoutMs); }

HWND WaitForMainDialog(DWORD thread, DWORD timeoutMs) {
  // The main dialog is told from message boxes by having both a Game Start button and a banner
  // child.
  return WaitForThreadWindow(
      thread, [](HWND hwnd) { return GetDlgItem(hwnd, IDC_GAMESTART) != nullptr && GetDlgItem(hwnd, IDC_BANNER); },
      timeoutMs);
}

void ExitWithYes(DWORD thread, HWND main) {
  // Posted rather than sent, so this thread does not block while the dialog runs the exit
  // question's own modal loop.
  PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(main, IDC_EXIT)));
  HWND question = WaitForThreadWindow(
      thread, [](HWND hwnd) { return HasButton(hwnd) && GetDlgItem(hwnd, IDYES) != nullptr; }, 10000);
  if (question) PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
}

}  // namespace kdtest

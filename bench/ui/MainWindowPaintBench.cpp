// Times the main window's paint under Wine: the back buffer built from the background, the
// label and the button faces, then copied to the window around the banner. The window runs
// as in the launcher (from the skin resources this program carries); a thread timer on its
// thread forces whole-window paints with RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW) and
// times each one. Under Wine the paint lands in the window's surface; the X server gets it
// asynchronously, so this is the launcher's own cost. The times are reported, not judged.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/WallClock.h"
#include "framework/ControlContainer.h"
#include "start/LaunchState.h"
#include "ui/win/UpgradeDlg.h"

namespace {

constexpr int kWarmUp = 10;
constexpr int kRounds = 300;
std::vector<double> g_times;

using kdbench::NowMs;

void CALLBACK MeasureWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
  CUpgradeDlg* dialog = g_pUpgradeDlg;
  HWND hwnd = dialog ? dialog->GetSafeHwnd() : nullptr;
  if (!hwnd || !IsWindowVisible(hwnd)) return;
  KillTimer(nullptr, timer);
  for (int i = 0; i < kWarmUp + kRounds; ++i) {
    const double start = NowMs();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    GdiFlush();
    if (i >= kWarmUp) g_times.push_back(NowMs() - start);
  }
  dialog->EndDialog(IDOK);
}

}  // namespace

int main() {
  if (!kd::AfxEnableControlContainer()) {
    std::printf("no ActiveX host\n");
    return 1;
  }
  const kd::LaunchState launch;
  kd::MainWindowContext context;
  context.launch = &launch;
  // Nothing listens there: the banner stays empty and costs the paint nothing.
  context.web = kd::WebEndpoints{"http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9"};
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, MeasureWhenShown);
  {
    CUpgradeDlg dialog(context);
    dialog.DoModal();
  }
  if (timer) KillTimer(nullptr, timer);
  if (g_times.size() != static_cast<size_t>(kRounds)) {
    std::printf("the main window was never shown\n");
    return 1;
  }
  std::sort(g_times.begin(), g_times.end());
  std::printf("main window paint (727 x 486, back buffer to window): median %.3f ms, p10 %.3f ms, p90 %.3f ms, "
              "%d paints\n",
              g_times[g_times.size() / 2], g_times[g_times.size() / 10], g_times[g_times.size() * 9 / 10], kRounds);
  return 0;
}

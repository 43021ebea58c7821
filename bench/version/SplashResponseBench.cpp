// How long the splash leaves a message unanswered while the version check waits for a slow
// service (2.5 s), measured from outside as another program would see it: a real launcher
// against the stand-in service, its splash polled with SendMessageTimeout(WM_NULL) in a tight
// loop from the moment it shows until it goes. A run's figure is the longest time between two
// answers; the benchmark prints each run's and their median beside the goal (under 50 ms).
// Then, against a service that never answers, how long the launcher takes to end after a close
// request during the check (it must not wait for the transfer). It reports; it never fails a
// build.
//
//   bench_splash_response [--runs N]      (default 5; KD_BENCH_DIST_DIR: another dist folder)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/WallClock.h"
#include "support/LauncherProcess.h"
#include "support/ProcessWindows.h"
#include "support/TestInstall.h"
#include "version/SplashHarness.h"
#include "version/VersionService.h"

namespace {

constexpr double kGoalMs = 50;
constexpr const char* kSlowService = "delay-ms: 2500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}";
constexpr const char* kSilentService = "delay-ms: 600000\n\n{\"service_code\":\"kd_classic\",\"Result\":0}";

using kdbench::NowMs;

bool IsSplash(HWND hwnd) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof(cls));
  return strcmp(cls, "#32770") == 0 && kdtest::WindowTextOf(hwnd) == "Kardune" && !kdtest::HasButton(hwnd);
}

HWND WaitForSplash(DWORD processId) {
  const double from = NowMs();
  while (NowMs() - from < 20000) {
    for (HWND hwnd : kdtest::TopLevelWindowsOf(processId))
      if (IsSplash(hwnd)) return hwnd;
    Sleep(1);
  }
  return nullptr;
}

struct Run {
  bool ok = false;
  double longestGapMs = 0;
  double longestEndedAtMs = 0;  // when the longest stretch ended, from the splash's showing
  double splashShownMs = 0;  // how long the splash was polled, until it went
  int answers = 0;
};

Run MeasureOnce(const std::string& distDir, const kdtest::VersionService& service) {
  Run run;
  const kdtest::TestInstall install(distDir, "bench");
  install.Write("Endpoints.cfg", service.EndpointsCfg());
  const kdtest::TempFolder work("bench-work");
  kdtest::LauncherStart options;
  options.exe = install.Launcher();
  options.workingDirectory = work.Path();
  kdtest::LauncherProcess launcher(options);
  if (!launcher.Started()) return run;

  HWND splash = WaitForSplash(launcher.Id());
  if (!splash) return run;

  const double shownAt = NowMs();
  double lastAnswer = shownAt;
  for (;;) {
    DWORD_PTR ignored = 0;
    const bool answered = SendMessageTimeoutA(splash, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored) != 0;
    const double now = NowMs();
    // A message still waiting when the splash goes was never answered: its wait counts too.
    if (now - lastAnswer > run.longestGapMs) {
      run.longestGapMs = now - lastAnswer;
      run.longestEndedAtMs = now - shownAt;
    }
    if (!answered) break;  // the splash has gone (or did not answer for 10 s)
    lastAnswer = now;
    ++run.answers;
    if (!IsWindowVisible(splash)) break;
  }
  run.splashShownMs = NowMs() - shownAt;
  // The check really waited for the service: the splash stood through most of its delay.
  run.ok = run.splashShownMs >= 2000;
  return run;
}

// Milliseconds from a close request to the splash, sent while the check waits for a silent
// service, until the launcher's process has ended; negative when it did not come to that.
double MeasureCloseOnce(const std::string& distDir, const kdtest::VersionService& service) {
  const kdtest::TestInstall install(distDir, "bench");
  install.Write("Endpoints.cfg", service.EndpointsCfg());
  const kdtest::TempFolder work("bench-work");
  kdtest::LauncherStart options;
  options.exe = install.Launcher();
  options.workingDirectory = work.Path();
  const size_t requestsBefore = service.CheckRequests().size();
  kdtest::LauncherProcess launcher(options);
  HWND splash = launcher.Started() ? WaitForSplash(launcher.Id()) : nullptr;
  if (!splash) return -1;
  const double from = NowMs();
  while (service.CheckRequests().size() == requestsBefore) {
    if (NowMs() - from > 10000) return -1;
    Sleep(5);
  }
  Sleep(300);  // well inside the transfer
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, launcher.Id());
  if (!process) return -1;
  const double closedAt = NowMs();
  PostMessageA(splash, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
  const double took = NowMs() - closedAt;
  CloseHandle(process);
  return ended ? took : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
  }
  const char* other = std::getenv("KD_BENCH_DIST_DIR");
  const std::string distDir = other && *other ? other : KD_DIST_DIR;
  const kdtest::VersionService service;
  if (!service.Running() || runs < 1) {
    std::printf("the stand-in version service did not start\n");
    return 1;
  }
  service.SetScenario(kSlowService);
  std::printf("launcher from %s; the service answers after 2.5 s; %d runs\n", distDir.c_str(), runs);
  std::vector<double> gaps;
  for (int i = 0; i < runs; ++i) {
    const Run run = MeasureOnce(distDir, service);
    std::printf("run %d: longest unanswered %.1f ms (ending %.0f ms after the splash showed), %d answers over %.0f ms "
                "of splash%s\n",
                i + 1, run.longestGapMs, run.longestEndedAtMs, run.answers, run.splashShownMs,
                run.ok ? "" : " (gone before the check could wait: left out)");
    if (run.ok) gaps.push_back(run.longestGapMs);
    Sleep(300);  // the window system settles between runs
  }
  const double median = Median(gaps);

  service.SetScenario(kSilentService);
  std::vector<double> closes;
  for (int i = 0; i < runs; ++i) {
    const double took = MeasureCloseOnce(distDir, service);
    if (took >= 0) {
      std::printf("close run %d: close request -> launcher ended in %.1f ms\n", i + 1, took);
      closes.push_back(took);
    } else {
      std::printf("close run %d: the launcher did not end within 10 s of the close request\n", i + 1);
    }
    Sleep(300);
  }

  std::printf("splash's longest unanswered stretch during a 2.5 s check: median %.1f ms over %zu runs, "
              "goal < %.0f ms: %s\n",
              median, gaps.size(), kGoalMs, gaps.empty() ? "NOT MEASURED" : median < kGoalMs ? "met" : "MISSED");
  std::printf("close request during the check -> launcher ended: median %.1f ms over %zu of %d runs\n",
              Median(closes), closes.size(), runs);
  return 0;
}

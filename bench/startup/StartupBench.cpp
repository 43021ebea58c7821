// Start-up cost of the launcher beside the floor, under Wine, every time measured from outside:
//
//   startup_bench.exe --floor FLOOR.exe --launcher UPGRADER.exe [--launcher OTHER.exe ...]
//                     --game ENGINE_BE.exe [--runs N] [-- launcher args]
//
// Several launchers (another build, to compare with) each get a column of their own.
//
// Each run starts the program, polls (1 ms) for its windows by outer size, samples its memory
// with GetProcessMemoryInfo once the 727 x 486 window is visible, then ends it. The launcher and
// the click floor (FLOOR.exe --click ENGINE_BE.exe: a bare window whose one button starts the
// game) are then left to settle (input idle, then 300 ms, as a player's first click comes), their
// memory is sampled again, Game Start is pressed (BM_CLICK on the button) and the run waits until
// an "Engine_BE.exe" process runs; the next run waits until the game has ended. Medians of N
// runs (default 15) are printed as a table.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <cwchar>
#include <string>
#include <vector>

#include "Median.h"
#include "ProcessProbe.h"
#include "framework/ScopedHandle.h"
#include "res/resource.h"

namespace {

using kdbench::NowMs;

constexpr int kSplashW = 534, kSplashH = 94;
constexpr int kMainW = 727, kMainH = 486;
constexpr double kWindowTimeoutMs = 20000;
constexpr wchar_t kGameExe[] = L"Engine_BE.exe";

struct Samples {
  std::vector<double> splashMs, mainMs, clickMs, processStartMs, peakWsMiB, privateMiB, settledPeakWsMiB;
  std::vector<kdbench::LoadedModule> modules;  // of the first good run: at the main window, or settled
  int failures = 0;
};

struct Started {
  kd::ScopedHandle process;
  DWORD id = 0;
  double at = 0;
};

Started Start(const std::wstring& exe, const std::wstring& args) {
  std::wstring line = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
  std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  Started started;
  started.at = NowMs();
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
    return started;
  }
  CloseHandle(pi.hThread);
  started.process.Reset(pi.hProcess);
  started.id = pi.dwProcessId;
  return started;
}

bool Exited(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

void End(HANDLE process) {
  if (!Exited(process)) TerminateProcess(process, 0);
  WaitForSingleObject(process, 10000);
}

// One run: start -> splash (if wanted), start -> main window, memory there, and for the launcher
// Game Start -> game running.
void RunOnce(const std::wstring& exe, const std::wstring& args, bool splash, bool clickStart, Samples& out) {
  Started run = Start(exe, args);
  if (!run.process) {
    ++out.failures;
    return;
  }
  if (!clickStart) {
    // What any process start costs here: CreateProcess until the process is listed, the same
    // event the launcher's Game Start is timed to.
    const std::wstring name = exe.substr(exe.find_last_of(L'\\') + 1);
    while (NowMs() - run.at < kWindowTimeoutMs && !kdbench::ProcessRunning(name.c_str())) Sleep(1);
    out.processStartMs.push_back(NowMs() - run.at);
  }
  double splashAt = -1, mainAt = -1;
  HWND main = nullptr;
  while (NowMs() - run.at < kWindowTimeoutMs && !Exited(run.process.Get())) {
    if (splash && splashAt < 0 && kdbench::FindVisibleWindow(run.id, kSplashW, kSplashH)) splashAt = NowMs();
    if ((main = kdbench::FindVisibleWindow(run.id, kMainW, kMainH))) {
      mainAt = NowMs();
      break;
    }
    Sleep(1);
  }
  if (!main || (splash && splashAt < 0)) {
    ++out.failures;
    End(run.process.Get());
    return;
  }
  const kdbench::MemorySample memory = kdbench::SampleMemory(run.process.Get());
  if (splash) out.splashMs.push_back(splashAt - run.at);
  out.mainMs.push_back(mainAt - run.at);
  if (memory.ok) {
    out.peakWsMiB.push_back(memory.peakWorkingSet / 1048576.0);
    out.privateMiB.push_back(memory.privateBytes / 1048576.0);
  }
  if (out.modules.empty() && !clickStart) out.modules = kdbench::LoadedModules(run.process.Get());
  if (clickStart) {
    // A player clicks a window that has settled: its first paint and banner navigation done.
    WaitForInputIdle(run.process.Get(), 5000);
    Sleep(300);
    // What the window holds once it has settled: the launcher's banner browser comes after its
    // first frame, so only here is it counted.
    const kdbench::MemorySample settled = kdbench::SampleMemory(run.process.Get());
    if (settled.ok) out.settledPeakWsMiB.push_back(settled.peakWorkingSet / 1048576.0);
    if (out.modules.empty()) out.modules = kdbench::LoadedModules(run.process.Get());
    HWND button = GetDlgItem(main, IDC_GAMESTART);
    const double clickedAt = NowMs();
    if (button && PostMessageW(button, BM_CLICK, 0, 0)) {
      bool running = false;
      while (NowMs() - clickedAt < kWindowTimeoutMs && !(running = kdbench::ProcessRunning(kGameExe))) Sleep(1);
      if (running) out.clickMs.push_back(NowMs() - clickedAt);
    }
    WaitForSingleObject(run.process.Get(), 10000);
    // The launcher refuses to start beside a running game: wait until the game is gone.
    const double waitFrom = NowMs();
    while (kdbench::ProcessRunning(kGameExe) && NowMs() - waitFrom < 30000) Sleep(20);
  }
  End(run.process.Get());
  // Let the window system settle between runs; a game's window closing takes it longer.
  Sleep(clickStart ? 1000 : 200);
}

// One row: the floors' columns, then one per launcher; medians, or the lower quartiles.
void Row(const char* name, std::initializer_list<const std::vector<double>*> floors,
         const std::vector<Samples>& launchers, std::vector<double> Samples::*field, const char* unit,
         bool quartile = false) {
  std::printf("%-36s", name);
  auto cell = [quartile](const std::vector<double>* s) {
    if (s && !s->empty()) {
      std::printf(" %12.1f", quartile ? kdbench::LowerQuartile(*s) : kdbench::Median(*s));
    } else {
      std::printf(" %12s", "-");
    }
  };
  for (const std::vector<double>* s : floors) cell(s);
  for (const Samples& launcher : launchers) cell(field ? &(launcher.*field) : nullptr);
  std::printf("  %s\n", unit);
}

void Verdict(const char* what, double value, double target, const char* unit) {
  std::printf("  %-48s %9.2f %-4s target <= %.2f %-4s %s\n", what, value, unit, target, unit,
              value < 0 ? "NOT MEASURED" : value <= target ? "met" : "MISSED");
}

double Ratio(const std::vector<double>& a, const std::vector<double>& b) {
  return a.empty() || b.empty() ? -1 : kdbench::Median(a) / kdbench::Median(b);
}

double Over(const std::vector<double>& a, const std::vector<double>& b) {
  return a.empty() || b.empty() ? -1 : kdbench::Median(a) - kdbench::Median(b);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring floor, game, launcherArgs;
  std::vector<std::wstring> launchers;
  int runs = 15;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--floor" && i + 1 < argc) {
      floor = argv[++i];
    } else if (arg == L"--launcher" && i + 1 < argc) {
      launchers.push_back(argv[++i]);
    } else if (arg == L"--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (arg == L"--runs" && i + 1 < argc) {
      runs = _wtoi(argv[++i]);
    } else if (arg == L"--") {
      for (++i; i < argc; ++i) launcherArgs += (launcherArgs.empty() ? L"" : L" ") + std::wstring(argv[i]);
    } else {
      std::fwprintf(stderr, L"startup_bench: unknown argument '%ls'\n", argv[i]);
      return 2;
    }
  }
  if (floor.empty() || launchers.empty() || game.empty() || runs < 1) {
    std::fprintf(stderr,
                 "usage: startup_bench --floor FLOOR.exe --launcher UPGRADER.exe [--launcher OTHER.exe ...] "
                 "--game ENGINE_BE.exe [--runs N] [-- args]\n");
    return 2;
  }

  // Every program once per round, so that a machine that slows down or speeds up during the
  // run weighs on all of them alike; each round starts one program later in the list, so that
  // what a run leaves behind (a game ending, a process being torn down) weighs on every program
  // alike too. (In a fixed order the first launcher came out some 25 ms slower than a second one
  // of the same build.)
  Samples bare, splash, click;
  std::vector<Samples> apps(launchers.size());
  const std::wstring clickArgs = L"--click " + game;
  std::vector<std::function<void()>> programs = {
      [&] { RunOnce(floor, L"", false, false, bare); },
      [&] { RunOnce(floor, L"--splash", true, false, splash); },
      [&] { RunOnce(floor, clickArgs, false, true, click); },
  };
  for (std::size_t l = 0; l < launchers.size(); ++l)
    programs.push_back([&, l] { RunOnce(launchers[l], launcherArgs, true, true, apps[l]); });
  for (int i = 0; i < runs; ++i) {
    for (std::size_t p = 0; p < programs.size(); ++p) programs[(p + static_cast<std::size_t>(i)) % programs.size()]();
    // Each round's start -> main window times, to see the spread behind the medians.
    std::fprintf(stderr, "round %d/%d: main window after ms: floor+splash %.0f", i + 1, runs,
                 splash.mainMs.empty() ? -1.0 : splash.mainMs.back());
    for (std::size_t l = 0; l < apps.size(); ++l)
      std::fprintf(stderr, ", launcher %zu %.0f", l + 1, apps[l].mainMs.empty() ? -1.0 : apps[l].mainMs.back());
    std::fprintf(stderr, "\n");
  }

  std::printf("\nmedians of %d runs (failed runs: floor %d, floor+splash %d, click floor %d", runs, bare.failures,
              splash.failures, click.failures);
  for (std::size_t l = 0; l < apps.size(); ++l) std::printf(", launcher %zu %d", l + 1, apps[l].failures);
  std::printf(")\n");
  for (std::size_t l = 0; l < launchers.size(); ++l) std::printf("  launcher %zu: %ls\n", l + 1, launchers[l].c_str());
  std::printf("%-36s %12s %12s %12s", "", "floor", "floor+splash", "click floor");
  for (std::size_t l = 0; l < apps.size(); ++l) std::printf("   launcher %zu", l + 1);
  std::printf("\n");
  Row("start -> splash visible", {nullptr, &splash.splashMs, nullptr}, apps, &Samples::splashMs, "ms");
  Row("start -> main window visible", {&bare.mainMs, &splash.mainMs, &click.mainMs}, apps, &Samples::mainMs, "ms");
  Row("  the same, lower quartile", {&bare.mainMs, &splash.mainMs, &click.mainMs}, apps, &Samples::mainMs, "ms", true);
  Row("peak working set at main window", {&bare.peakWsMiB, &splash.peakWsMiB, &click.peakWsMiB}, apps,
      &Samples::peakWsMiB, "MiB");
  Row("private bytes at main window", {&bare.privateMiB, &splash.privateMiB, &click.privateMiB}, apps,
      &Samples::privateMiB, "MiB");
  Row("peak working set, settled", {nullptr, nullptr, &click.settledPeakWsMiB}, apps, &Samples::settledPeakWsMiB,
      "MiB");
  Row("Game Start click -> game running", {nullptr, nullptr, &click.clickMs}, apps, &Samples::clickMs, "ms");
  Row("  the same, lower quartile", {nullptr, nullptr, &click.clickMs}, apps, &Samples::clickMs, "ms", true);
  Row("CreateProcess -> process listed", {&bare.processStartMs, &splash.processStartMs, nullptr}, apps, nullptr, "ms");
  std::printf("  (settled: before the click, input idle and 300 ms after the main window showed)\n");

  for (std::size_t l = 0; l < apps.size(); ++l) {
    const Samples& app = apps[l];
    std::printf("\nratios and targets, launcher %zu\n", l + 1);
    std::printf("  %-48s %9.2f x\n", "splash visible, launcher / floor+splash", Ratio(app.splashMs, splash.splashMs));
    Verdict("main window visible, launcher / floor+splash", Ratio(app.mainMs, splash.mainMs), 1.10, "x");
    std::printf("  %-48s %9.2f x\n", "  the same, lower quartiles",
                app.mainMs.empty() || splash.mainMs.empty()
                    ? -1
                    : kdbench::LowerQuartile(app.mainMs) / kdbench::LowerQuartile(splash.mainMs));
    Verdict("Game Start click -> game, launcher / click floor", Ratio(app.clickMs, click.clickMs), 1.10, "x");
    // Memory is measured against the floor of the launcher's shape, which shows a splash first
    // (as the goal was set); the bare window alone is shown beside it.
    Verdict("peak working set above floor+splash", Over(app.peakWsMiB, splash.peakWsMiB), 10, "MiB");
    std::printf("  %-48s %9.2f MiB\n", "  the same, above the floor without splash", Over(app.peakWsMiB, bare.peakWsMiB));
    Verdict("the same, settled (banner browser loaded)", Over(app.settledPeakWsMiB, splash.peakWsMiB), 10, "MiB");
  }
  // What the launcher loads that the floor does not: where the memory beyond the floor goes.
  const Samples& app = apps.front();
  std::printf("\nmodules of launcher 1 (settled) beyond the floor's (at its main window; floor %zu, launcher %zu):\n",
              bare.modules.size(), app.modules.size());
  std::size_t extra = 0;
  for (const kdbench::LoadedModule& module : app.modules) {
    bool inFloor = false;
    for (const kdbench::LoadedModule& f : bare.modules) inFloor = inFloor || lstrcmpiA(f.name.c_str(), module.name.c_str()) == 0;
    if (inFloor) continue;
    extra += module.imageBytes;
    std::printf("  %-24s %8.2f MiB image\n", module.name.c_str(), module.imageBytes / 1048576.0);
  }
  std::printf("  %-24s %8.2f MiB image\n", "total", extra / 1048576.0);
  return 0;
}

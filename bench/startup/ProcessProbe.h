#pragma once
// Watching a started program from outside, as a player's eye would: when a window of a given
// size becomes visible, how much memory the process holds, whether a program runs.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kdbench {

// A visible top-level window of the process with exactly this outer size, or null.
HWND FindVisibleWindow(DWORD processId, int width, int height);

struct MemorySample {
  std::size_t peakWorkingSet = 0;
  std::size_t privateBytes = 0;
  bool ok = false;
};
MemorySample SampleMemory(HANDLE process);

// The modules a process has loaded, with their image sizes, largest first.
struct LoadedModule {
  std::string name;
  std::size_t imageBytes = 0;
};
std::vector<LoadedModule> LoadedModules(HANDLE process);

// A process of this executable name (such as L"Engine_BE.exe") is running.
bool ProcessRunning(const wchar_t* exeName);

// Milliseconds on the performance counter.
double NowMs();

}  // namespace kdbench

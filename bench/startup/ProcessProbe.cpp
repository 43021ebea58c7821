/*
 * Observes another process from outside through Win32. EnumWindows with a callback finds a visible
 * top-level window of a process id with an exact outer size; GetProcessMemoryInfo yields peak
 * working set and private bytes; EnumProcessModules lists loaded modules with their image sizes; a
 * Toolhelp snapshot tells whether any process of an executable name runs. The functions share no
 * state apart from the counter rate NowMs caches on first use, so they may be called in any order.
 */
#include "ProcessProbe.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include "framework/ScopedHandle.h"

namespace kdbench {

namespace {

// Carries the criteria into the callback through LPARAM and the match back out; found stays null
// when nothing matches.
struct WindowQuery {
  DWORD processId;
  int width, height;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<WindowQuery*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != query->processId || !IsWindowVisible(window)) return TRUE;
  RECT r{};
  // Returning TRUE moves on to the next window; the size compared is the outer rectangle, frame
  // included.
  if (!GetWindowRect(window, &r) || r.right - r.left != query->width || r.bottom - r.top != query->height) return TRUE;
  query->found = window;
  return FALSE;
}

}  // namespace

HWND FindVisibleWindow(DWORD processId, int width, int height) {
  WindowQuery query{processId, width, height};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// When the query fails, the sample comes back zeroed with ok false.
MemorySample SampleMemory(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  MemorySample sample;
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters))) {
    return sample;
  }
  sample.peakWorkingSet = counters.PeakWorkingSetSize;
  // Wine leaves PrivateUsage at 0 but fills PagefileUsage, which Windows reports as the same value.
  sample.privateBytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
  sample.ok = true;
  return sample;
}

std::vector<LoadedModule> LoadedModules(HANDLE process) {
  std::vector<HMODULE> modules(512);
  DWORD needed = 0;
  if (!EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
    return {};
  }
  // needed counts every module even beyond 512, so it is clamped: with 600 modules, 600 handles
  // are reported but only 512 were filled.
  modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
  std::vector<LoadedModule> loaded;
  for (HMODULE module : modules) {
    char name[MAX_PATH] = {};
    MODULEINFO info{};
    // A module whose name cannot be read is skipped; if GetModuleInformation fails, its size stays
    // 0.
    if (!GetModuleBaseNameA(process, module, name, MAX_PATH)) continue;
    GetModuleInformation(process, module, &info, sizeof(info));
    loaded.push_back({name, info.SizeOfImage});
  }
  std::sort(loaded.begin(), loaded.end(), [](const LoadedModule& a, const LoadedModule& b) {
    return a.imageBytes > b.imageBytes;
  });
  return loaded;
}

bool ProcessRunning(const wchar_t* exeName) {
  // The snapshot is closed on every return path.
  const kd::ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    // Case-insensitive match on the base executable name alone, so any process of that name
    // counts.
    if (lstrcmpiW(entry.szExeFile, exeName) == 0) return true;
  }
  return false;
}

double NowMs() {
  // Read once: at 10,000,000 ticks per second, this gives 10,000 ticks per millisecond.
  static const double ticksPerMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

}  // namespace kdbench

// The largest PNG resource of the skin loaded both ways under Wine, in one run: the launcher's
// LoadPngResource (libspng, compiled in) and the system's GDI+ the launcher used before (the
// test's yardstick decode, then the same DIB). For each: the first load (GDI+'s includes its
// start-up and the modules it pulls in), the median of many, the modules the first load added
// and the working set it cost. Exits 1 when the two images differ; times are reported, not judged.
//
// This program imports gdiplus.dll, so that one module is loaded before either measurement.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/WallClock.h"
#include "GdiplusPng.h"
#include "ui/win/PngResource.h"

namespace {

constexpr int kRounds = 201;

using kdbench::NowMs;

std::set<std::string> Modules() {
  std::vector<HMODULE> modules(1024);
  DWORD needed = 0;
  EnumProcessModules(GetCurrentProcess(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                     &needed);
  modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
  std::set<std::string> names;
  for (HMODULE m : modules) {
    char name[MAX_PATH] = {};
    if (GetModuleBaseNameA(GetCurrentProcess(), m, name, MAX_PATH)) names.insert(name);
  }
  return names;
}

double WorkingSetMiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<WORD>*>(ids)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  return TRUE;
}

std::span<const std::uint8_t> ResourceBytes(WORD id) {
  HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"PNG");
  return {static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, info))), SizeofResource(nullptr, info)};
}

// The old loader: GDI+ decode, premultiply, then the same kind of DIB the skin draws.
void LoadWithGdiplus(WORD id, kd::CImage& image) {
  image.Destroy();
  const auto decoded = kdtest::DecodeWithGdiplus(ResourceBytes(id));
  if (decoded) image.Create(decoded->width, decoded->height, decoded->hasAlpha, decoded->bgra);
}

struct Result {
  double firstMs = 0, medianMs = 0, workingSetMiB = 0;
  std::vector<std::string> newModules;
};

Result Measure(WORD id, void (*load)(WORD, kd::CImage&), kd::CImage& kept) {
  Result r;
  const std::set<std::string> before = Modules();
  const double ws = WorkingSetMiB();
  double start = NowMs();
  load(id, kept);
  r.firstMs = NowMs() - start;
  r.workingSetMiB = WorkingSetMiB() - ws;
  for (const std::string& m : Modules()) {
    if (!before.count(m)) r.newModules.push_back(m);
  }
  std::vector<double> times;
  for (int i = 0; i < kRounds; ++i) {
    kd::CImage image;
    start = NowMs();
    load(id, image);
    times.push_back(NowMs() - start);
  }
  std::sort(times.begin(), times.end());
  r.medianMs = times[times.size() / 2];
  return r;
}

void Print(const char* name, const Result& r) {
  std::printf("%-8s first load %7.3f ms, median of %d %7.3f ms, working set %+6.2f MiB, %zu modules added", name,
              r.firstMs, kRounds, r.medianMs, r.workingSetMiB, r.newModules.size());
  for (const std::string& m : r.newModules) std::printf(" %s", m.c_str());
  std::printf("\n");
}

}  // namespace

int main() {
  std::vector<WORD> ids;
  EnumResourceNamesW(nullptr, L"PNG", CollectId, reinterpret_cast<LONG_PTR>(&ids));
  // The largest by the sizes in each file's header (IHDR right after the signature), so that
  // nothing is decoded before the first measured load.
  WORD largest = 0;
  unsigned long long largestPixels = 0;
  for (WORD id : ids) {
    const auto bytes = ResourceBytes(id);
    if (bytes.size() < 24) continue;
    auto u32 = [&bytes](std::size_t at) {
      return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
             (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    const unsigned long long pixels = static_cast<unsigned long long>(u32(16)) * u32(20);
    if (pixels > largestPixels) {
      largestPixels = pixels;
      largest = id;
    }
  }
  if (!largest) {
    std::printf("no PNG resources\n");
    return 1;
  }
  kd::CImage ours, system;
  // Ours first: it loads no module, so GDI+'s modules cannot be counted for it.
  const Result own = Measure(largest, kd::LoadPngResource, ours);
  const Result gdiplus = Measure(largest, LoadWithGdiplus, system);
  std::printf("PNG %u, %d x %d, %zu bytes\n", largest, ours.GetWidth(), ours.GetHeight(),
              ResourceBytes(largest).size());
  Print("ours", own);
  Print("GDI+", gdiplus);
  const bool equal =
      !ours.IsNull() && !system.IsNull() && ours.GetWidth() == system.GetWidth() &&
      ours.GetHeight() == system.GetHeight() &&
      std::memcmp(ours.GetBits(), system.GetBits(), static_cast<std::size_t>(ours.GetPitch()) * ours.GetHeight()) == 0;
  std::printf("%s\n", equal ? "equal images" : "IMAGES DIFFER");
  return equal ? 0 : 1;
}

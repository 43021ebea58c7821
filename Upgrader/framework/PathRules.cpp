/*
 * Finds PathRemoveFileSpecA once, first in the already loaded kernelbase and then in shlwapi from
 * the system folder, and keeps the pointer for every later call. A missing function or a null path
 * makes RemoveFileSpecA return false.
 */
#include "framework/PathRules.h"

#include <windows.h>

namespace kd {
namespace {

using RemoveFileSpecFn = BOOL(WINAPI*)(char*);

RemoveFileSpecFn FindRemoveFileSpec() {
  // GetModuleHandleW takes no reference, so nothing is loaded or freed on this path.
  if (HMODULE kernelBase = GetModuleHandleW(L"kernelbase.dll")) {
    if (FARPROC found = GetProcAddress(kernelBase, "PathRemoveFileSpecA"))
      return reinterpret_cast<RemoveFileSpecFn>(reinterpret_cast<void*>(found));
  }
  // Kept for the process once loaded, as a static import would be.
  if (HMODULE shlwapi = LoadLibraryExW(L"shlwapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    if (FARPROC found = GetProcAddress(shlwapi, "PathRemoveFileSpecA"))
      return reinterpret_cast<RemoveFileSpecFn>(reinterpret_cast<void*>(found));
  }
  return nullptr;
}

}  // namespace

bool RemoveFileSpecA(char* path) {
  static const RemoveFileSpecFn removeFileSpec = FindRemoveFileSpec();
  if (!removeFileSpec || !path) return false;
  removeFileSpec(path);
  return true;
}

}  // namespace kd

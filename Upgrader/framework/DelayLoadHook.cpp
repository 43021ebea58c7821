// Where the delay-loaded system libraries come from (cmake/DelayLoad.cmake): the system folder,
// as every library the launcher loads itself. The launcher runs elevated; a library of the same
// name in its folder or in the current directory is never taken instead.
//
// Linked into the executable itself: the delay-load helper looks the hook up by name, and an
// archive member that nothing else names would not be linked.
#include <windows.h>
#include <delayimp.h>

namespace {

FARPROC WINAPI LoadFromSystemFolder(unsigned notification, PDelayLoadInfo info) {
  if (notification != dliNotePreLoadLibrary || !info || !info->szDll) return nullptr;
  // Null leaves the helper to its own LoadLibrary, the search a static import would make: only
  // reached when the library is not in the system folder at all.
  return reinterpret_cast<FARPROC>(LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

}  // namespace

extern "C" {
PfnDliHook __pfnDliNotifyHook2 = LoadFromSystemFolder;
}

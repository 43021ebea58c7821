#pragma once
// Kernel object handles (mutexes, processes, threads, files). Both null and
// INVALID_HANDLE_VALUE mean "no handle", as the kernel API uses both.
#include <windows.h>

#include "framework/ScopedGeneric.h"

namespace kd {

struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle Null() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Free(Handle h) {
    // Closing must not clobber an error code a caller is about to read.
    const DWORD saved = GetLastError();
    CloseHandle(h);
    SetLastError(saved);
  }
};
using ScopedHandle = ScopedGeneric<KernelHandleTraits>;

struct FindFileTraits {
  using Handle = HANDLE;
  static Handle Null() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Free(Handle h) { FindClose(h); }
};
using ScopedFindFile = ScopedGeneric<FindFileTraits>;

using ScopedRegKey = ScopedGeneric<NullHandleTraits<HKEY, &RegCloseKey>>;
using ScopedModule = ScopedGeneric<NullHandleTraits<HMODULE, &FreeLibrary>>;

}  // namespace kd

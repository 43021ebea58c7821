#include "framework/ShellOpen.h"

#include <shellapi.h>

namespace kd {
namespace {

using ShellExecuteExAFn = BOOL(WINAPI*)(SHELLEXECUTEINFOA*);

ShellExecuteExAFn ShellExecuteEx() {
  // Kept for the process's life once loaded: the shell may still be working for us.
  static const ShellExecuteExAFn fn = [] {
    HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return shell ? reinterpret_cast<ShellExecuteExAFn>(reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteExA")))
                 : nullptr;
  }();
  return fn;
}

}  // namespace

bool ShellOpen(const char* verb, const char* file, ULONG flags) {
  const ShellExecuteExAFn execute = ShellExecuteEx();
  if (!execute || !file) return false;
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = flags;
  info.lpVerb = verb && *verb ? verb : nullptr;
  info.lpFile = file;
  info.nShow = SW_SHOWNORMAL;
  return execute(&info) != FALSE;
}

}  // namespace kd

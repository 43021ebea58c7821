#include "portal/win/MainModuleFolder.h"

#include <windows.h>

namespace kd::portal {

std::wstring MainModuleFolder() {
  // A name that fills the buffer may have been cut: try again with more room, up to the
  // longest path the system has.
  for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
    std::wstring path(size, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), size);
    if (n == 0) return {};
    if (n < size) {
      path.resize(n);
      const size_t slash = path.find_last_of(L'\\');
      return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    }
  }
  return {};
}

}  // namespace kd::portal

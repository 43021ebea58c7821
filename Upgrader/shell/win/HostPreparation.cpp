#include "shell/win/HostPreparation.h"

#include <windows.h>

#include "framework/ScopedHandle.h"
#include "shell/HostPreparation.h"

namespace kd {

void DeleteTraceFile() {
  wchar_t module[260] = {};
  const DWORD n = GetModuleFileNameW(nullptr, module, 260);
  if (n == 0 || n >= 260) return;
  wchar_t full[292] = {};
  wchar_t* filePart = nullptr;
  const DWORD len = GetFullPathNameW(module, 292, full, &filePart);
  if (len == 0 || len >= 292 || !filePart) return;
  *filePart = L'\0';
  const size_t used = static_cast<size_t>(filePart - full);
  const wchar_t name[] = L"eTracer.aes";
  // Cut to fit the buffer, as the path buffer is fixed.
  lstrcpynW(filePart, name, static_cast<int>(292 - used));
  DeleteFileW(full);
}

void AuthorizeInFirewall(const std::string& path) {
  const std::optional<std::string> data = FirewallEntryData(path);
  if (!data) return;
  for (const char* listKey : kFirewallListKeys) {
    HKEY raw = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, listKey, 0, KEY_ALL_ACCESS, &raw) != ERROR_SUCCESS) continue;
    ScopedRegKey key(raw);
    RegSetValueExA(key.Get(), path.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data->c_str()),
                   static_cast<DWORD>(data->size() + 1));
  }
}

void DeleteStaleFiles() {
  for (const char* pattern : kStaleFilePatterns) {
    WIN32_FIND_DATAA found{};
    ScopedFindFile search(FindFirstFileA(pattern, &found));
    if (!search) continue;
    do {
      // The name is relative to the working directory; a folder simply fails to delete.
      DeleteFileA(found.cFileName);
    } while (FindNextFileA(search.Get(), &found));
  }
}

}  // namespace kd

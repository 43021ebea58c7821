#include "shell/win/HostPreparation.h"

#include <windows.h>

#include "framework/ScopedHandle.h"
#include "framework/TextConvert.h"
#include "shell/HostPreparation.h"

namespace kd {

void DeleteTraceFile(const std::wstring& launcherFolder) {
  if (launcherFolder.empty()) return;
  std::wstring path = launcherFolder;
  if (path.back() != L'\\') path += L'\\';
  path += NarrowToWide(kTraceFileName);
  // A missing file or a failed deletion is of no concern.
  DeleteFileW(path.c_str());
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
    WIN32_FIND_DATAW found{};
    ScopedFindFile search(FindFirstFileW(NarrowToWide(pattern).c_str(), &found));
    if (!search) continue;
    do {
      // The name is relative to the working directory; a folder simply fails to delete.
      DeleteFileW(found.cFileName);
    } while (FindNextFileW(search.Get(), &found));
  }
}

}  // namespace kd

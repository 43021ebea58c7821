/*
 * Puts the two firewall authorised-application keys under HKEY_LOCAL_MACHINE into a chosen state
 * for a test and reads them back. The enum value indexes kd::kFirewallListKeys to get each key's
 * path.
 */
#include "support/FirewallLists.h"

#include "shell/HostPreparation.h"

namespace kdtest {
namespace {
const char* KeyOf(FirewallList list) { return kd::kFirewallListKeys[static_cast<int>(list)]; }

void Remove(FirewallList list) { RegDeleteTreeA(HKEY_LOCAL_MACHINE, KeyOf(list)); }

void Create(FirewallList list) {
  HKEY key = nullptr;
  // Only the key's existence matters, so the handle is closed at once; a failed create leaves no
  // key.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, KeyOf(list), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    RegCloseKey(key);
  }
}
}  // namespace

// Both keys are removed first, so leftovers from an earlier run cannot decide whether a key
// exists.
FirewallLists::FirewallLists(bool domain, bool standard) {
  Remove(FirewallList::Domain);
  Remove(FirewallList::Standard);
  if (domain) Create(FirewallList::Domain);
  if (standard) Create(FirewallList::Standard);
}

FirewallLists::~FirewallLists() {
  Remove(FirewallList::Domain);
  Remove(FirewallList::Standard);
}

bool FirewallLists::Exists(FirewallList list) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, KeyOf(list), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::map<std::string, std::string> FirewallLists::Values(FirewallList list) {
  std::map<std::string, std::string> values;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, KeyOf(list), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  for (DWORD i = 0;; ++i) {
    char name[1024] = {};
    DWORD nameLen = sizeof(name);
    BYTE data[2048] = {};
    // One byte of the zeroed buffer is held back, so the data always ends in a NUL; trailing NULs
    // are stripped next, so "abc\0" reads as "abc".
    DWORD dataLen = sizeof(data) - 1;
    DWORD type = 0;
    // The loop stops at the first value that cannot be read, which includes the end of the list.
    if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS) break;
    std::string text(reinterpret_cast<char*>(data), dataLen);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    values[std::string(name, nameLen)] = type == REG_SZ ? text : "<not a string>";
  }
  RegCloseKey(key);
  return values;
}

}  // namespace kdtest

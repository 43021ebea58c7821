/*
 * Finds the folder beside the loaded library, reads settings from a file there and appends log
 * lines to another. SetHomeModule must run first: it creates the log lock and sets the folder that
 * every path is built on.
 */
#include "win/StandinFiles.h"

namespace hxco {
namespace {

std::string g_folder;
CRITICAL_SECTION g_logLock;

std::string PathOf(const char* name) { return g_folder + name; }

}  // namespace

void SetHomeModule(HMODULE module) {
  InitializeCriticalSection(&g_logLock);
  char path[MAX_PATH] = {};
  const DWORD size = GetModuleFileNameA(module, path, MAX_PATH);
  // A path cut at MAX_PATH leaves the folder empty, so the files are then named bare.
  std::string full(path, size < MAX_PATH ? size : 0);
  g_folder = full.substr(0, full.find_last_of('\\') + 1);
}

uint32_t SettingNumber(const char* key, uint32_t fallback) {
  return GetPrivateProfileIntA("hxcogame", key, static_cast<INT>(fallback), PathOf("hxcogame.ini").c_str());
}

std::string SettingText(const char* key, const char* fallback) {
  // Values longer than 63 characters come back cut.
  char value[64] = {};
  GetPrivateProfileStringA("hxcogame", key, fallback, value, sizeof value, PathOf("hxcogame.ini").c_str());
  return value;
}

void AppendLog(const std::string& line) {
  // The lock keeps this process's appends in order, and the share flags let others open the log
  // meanwhile.
  EnterCriticalSection(&g_logLock);
  const HANDLE file = CreateFileA(PathOf("hxcogame.log").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
  }
  LeaveCriticalSection(&g_logLock);
}

}  // namespace hxco

#include "version/SplashHarness.h"

#include <fstream>
#include <vector>

namespace kdtest {
namespace {

BOOL CALLBACK Collect(HWND hwnd, LPARAM lp) {
  if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK FindButton(HWND child, LPARAM lp) {
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof(cls));
  if (_stricmp(cls, "Button") == 0) {
    *reinterpret_cast<bool*>(lp) = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void WriteEndpointsBesideProgram(const std::string& content) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file = path;
  file = file.substr(0, file.find_last_of('\\') + 1) + "Endpoints.cfg";
  std::ofstream(file, std::ios::binary) << content;
}

HWND WaitForThreadWindow(DWORD threadId, const std::function<bool(HWND)>& match, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  do {
    std::vector<HWND> windows;
    EnumThreadWindows(threadId, Collect, reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows)
      if (match(hwnd)) return hwnd;
    Sleep(10);
  } while (GetTickCount64() < deadline);
  return nullptr;
}

std::string WindowTextOf(HWND hwnd) {
  char text[512] = {};
  GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

bool HasButton(HWND hwnd) {
  bool found = false;
  EnumChildWindows(hwnd, FindButton, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace kdtest

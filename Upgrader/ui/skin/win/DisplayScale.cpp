/*
 * Gives the DPI of a window's monitor and the work area nearest a rectangle, and turns both into a
 * SkinScale through skin::ScaleForDisplay. WindowDpi uses SystemDpi when GetDpiForWindow is
 * absent, the window is null, or the answer is 0.
 */
#include "ui/skin/win/DisplayScale.h"

#include "framework/DialogDpi.h"

namespace kd {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Present from Windows 10 1607 on; older systems have one DPI for every monitor.
GetDpiForWindowFn GetDpiForWindowFunction() {
  // The lookup runs once, on first use; a missing export stays null for the life of the process.
  static const GetDpiForWindowFn fn = [] {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32
               ? reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
               : nullptr;
  }();
  return fn;
}

}  // namespace

int WindowDpi(HWND window) {
  if (const GetDpiForWindowFn getDpiForWindow = GetDpiForWindowFunction(); getDpiForWindow && window) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

skin::Size WorkAreaNear(const RECT& rect) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};  // unknown: no cap
  return {info.rcWork.right - info.rcWork.left, info.rcWork.bottom - info.rcWork.top};
}

skin::SkinScale ScaleForMonitor(int dpi, skin::Size base, const RECT& rect) {
  return skin::ScaleForDisplay(dpi, base, WorkAreaNear(rect));
}

}  // namespace kd

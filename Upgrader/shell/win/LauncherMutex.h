#pragma once
// The launcher's single-instance mutex, owned from its creation until the application object
// goes: ownership is released then, and the system closes the handle with the process, so
// the name stays taken for as long as the launcher runs.
#include <windows.h>

#include <utility>

namespace kd {

class LauncherMutex {
public:
  LauncherMutex() = default;
  ~LauncherMutex() { Release(); }
  LauncherMutex(const LauncherMutex&) = delete;
  LauncherMutex& operator=(const LauncherMutex&) = delete;

  // Takes over a mutex created with initial ownership.
  void Hold(HANDLE mutex) {
    Release();
    m_handle = mutex;
  }
  // Gives ownership back and forgets the handle.
  void Release() {
    if (HANDLE h = std::exchange(m_handle, nullptr)) ReleaseMutex(h);
  }
  HANDLE Get() const { return m_handle; }

private:
  HANDLE m_handle = nullptr;
};

}  // namespace kd

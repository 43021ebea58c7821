#include "framework/GdiplusSession.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace kd::gdiplus {
namespace {

// A slim lock needs no construction or destruction, so it is safe in static initialisation
// and shutdown, when image objects with static storage come and go.
SRWLOCK g_lock = SRWLOCK_INIT;
ULONG_PTR g_token = 0;
long g_objects = 0;

class LockGuard {
public:
  LockGuard() { AcquireSRWLockExclusive(&g_lock); }
  ~LockGuard() { ReleaseSRWLockExclusive(&g_lock); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
};

}  // namespace

void AddImageObject() {
  LockGuard guard;
  ++g_objects;
}

void RemoveImageObject() {
  LockGuard guard;
  if (--g_objects == 0 && g_token != 0) {
    Gdiplus::GdiplusShutdown(g_token);
    g_token = 0;
  }
}

bool EnsureStarted() {
  LockGuard guard;
  if (g_token != 0) return true;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
  g_token = token;
  return true;
}

bool IsStarted() {
  LockGuard guard;
  return g_token != 0;
}

}  // namespace kd::gdiplus

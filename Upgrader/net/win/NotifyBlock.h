#pragma once
// The heap blocks that notifications carry in lParam. The connection allocates them from the
// process heap; each passes to the notify window with its posted message, and the window
// releases it after handling the message, also when it does not act on it (windows do that
// through TakeAuthNotification, net/win/NotificationReader.h).
#include <windows.h>

#include <cstddef>

#include "framework/ScopedGeneric.h"

namespace kd::net {

struct ProcessHeapBlockTraits {
  using Handle = void*;
  static Handle Null() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Free(Handle h) { HeapFree(GetProcessHeap(), 0, h); }
};
using ScopedNotifyBlock = ScopedGeneric<ProcessHeapBlockTraits>;

// A new zeroed block of `size` bytes (invalid when the heap refuses).
ScopedNotifyBlock AllocateNotifyBlock(size_t size);
// The block of a received notification, owned from here on.
inline ScopedNotifyBlock AdoptNotifyBlock(LPARAM lParam) { return ScopedNotifyBlock(reinterpret_cast<void*>(lParam)); }

// Posts `message` with the block as lParam. The block passes to the window; when there is no
// window or posting fails, it is released here. Returns the posting result.
BOOL PostNotifyBlock(HWND window, UINT message, WPARAM wParam, ScopedNotifyBlock block);

}  // namespace kd::net

#include "net/win/NotifyBlock.h"

namespace kd::net {

ScopedNotifyBlock AllocateNotifyBlock(size_t size) {
  return ScopedNotifyBlock(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size));
}

BOOL PostNotifyBlock(HWND window, UINT message, WPARAM wParam, ScopedNotifyBlock block) {
  // A null window would make this a message of the posting thread's queue, where nobody
  // releases the block.
  if (!window || !block) return FALSE;
  if (!PostMessageA(window, message, wParam, reinterpret_cast<LPARAM>(block.Get()))) return FALSE;
  (void)block.Take();  // the window owns it now
  return TRUE;
}

}  // namespace kd::net

#pragma once
// Tells whether given blocks of the process heap were released with HeapFree, by routing this
// program's own HeapFree import through a recorder for as long as the watch exists. The
// launcher's code is linked into the test program, so its releases pass through that import.
// Unlike asking the heap afterwards, this cannot be fooled by a later block at the same address.
#include <windows.h>

#include <set>

namespace kdtest {

class HeapFreeWatch {
public:
  HeapFreeWatch();
  ~HeapFreeWatch();
  HeapFreeWatch(const HeapFreeWatch&) = delete;
  HeapFreeWatch& operator=(const HeapFreeWatch&) = delete;

  // The import was found and rerouted.
  bool Active() const { return slots_ > 0; }
  // From now on, a HeapFree of this block on the process heap counts as its release.
  void Watch(void* block);
  bool Released(void* block) const;

private:
  static BOOL WINAPI RecordingHeapFree(HANDLE heap, DWORD flags, LPVOID block);
  int Reroute(void* from, void* to);

  int slots_ = 0;
  mutable CRITICAL_SECTION lock_;
  std::set<void*> watched_;
  std::set<void*> released_;
};

}  // namespace kdtest

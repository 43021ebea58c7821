/*
 * Records when chosen heap blocks are freed, by rewriting this program's import slots for HeapFree
 * so that they call RecordingHeapFree. That wrapper marks watched process-heap blocks as released
 * and always forwards to the real HeapFree. Watch and Released share the two sets under lock_.
 * Only one watch can be installed at a time, through g_watch; the destructor points the slots
 * back.
 */
#include "HeapFreeWatch.h"

namespace kdtest {
namespace {

using HeapFreeFn = BOOL(WINAPI*)(HANDLE, DWORD, LPVOID);

// The installed watch, read by RecordingHeapFree on every call, and null when none is installed.
HeapFreeWatch* g_watch = nullptr;
HeapFreeFn g_realHeapFree = nullptr;

class Hold {
public:
  explicit Hold(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  ~Hold() { LeaveCriticalSection(&section_); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

private:
  CRITICAL_SECTION& section_;
};

}  // namespace

HeapFreeWatch::HeapFreeWatch() {
  InitializeCriticalSection(&lock_);
  // If another watch is already installed, this one only sets up its lock and reroutes nothing.
  if (g_watch) return;
  g_realHeapFree = reinterpret_cast<HeapFreeFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "HeapFree")));
  if (!g_realHeapFree) return;
  g_watch = this;
  slots_ = Reroute(reinterpret_cast<void*>(g_realHeapFree), reinterpret_cast<void*>(&RecordingHeapFree));
  // If no import slot held HeapFree, nothing calls the wrapper, so the watch is not installed.
  if (slots_ == 0) g_watch = nullptr;
}

HeapFreeWatch::~HeapFreeWatch() {
  if (slots_ != 0) {
    Reroute(reinterpret_cast<void*>(&RecordingHeapFree), reinterpret_cast<void*>(g_realHeapFree));
    g_watch = nullptr;
  }
  DeleteCriticalSection(&lock_);
}

void HeapFreeWatch::Watch(void* block) {
  const Hold hold(lock_);
  watched_.insert(block);
  // Watching an address again clears any earlier release, so Released reflects only frees after
  // this call.
  released_.erase(block);
}

bool HeapFreeWatch::Released(void* block) const {
  const Hold hold(lock_);
  return released_.count(block) != 0;
}

BOOL WINAPI HeapFreeWatch::RecordingHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
  // Only blocks freed from the process heap are recorded. Null blocks and other heaps go straight
  // through.
  if (HeapFreeWatch* watch = g_watch; watch && block && heap == GetProcessHeap()) {
    const Hold hold(watch->lock_);
    // Once released, the address may belong to another block: stop watching it.
    if (watch->watched_.erase(block) != 0) watch->released_.insert(block);
  }
  return g_realHeapFree(heap, flags, block);
}

// Replaces every import slot of this program that holds `from` with `to`; returns how many.
int HeapFreeWatch::Reroute(void* from, void* to) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // A program with no import directory has no slots to rewrite, which returns 0.
  if (imports.VirtualAddress == 0) return 0;
  int count = 0;
  for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
       ++entry) {
    // FirstThunk is the table of addresses that calls actually go through; each table ends at a
    // zero entry.
    for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk); slot->u1.Function; ++slot) {
      if (reinterpret_cast<void*>(slot->u1.Function) != from) continue;
      DWORD old = 0;
      // The slot's page is made writable only for the single write and then restored. A slot whose
      // page cannot be made writable is skipped and not counted.
      if (!VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), PAGE_READWRITE, &old)) continue;
      slot->u1.Function = reinterpret_cast<decltype(slot->u1.Function)>(to);
      VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), old, &old);
      ++count;
    }
  }
  return count;
}

}  // namespace kdtest

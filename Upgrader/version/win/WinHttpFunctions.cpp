/*
 * Shares one reference-counted load of winhttp.dll among holders. Each WinHttpUse constructor
 * counts a use and, for the first one, loads the library and resolves every function into a single
 * table. The destructor clears the table and frees the library once the count returns to zero.
 * WinHttp() hands out that table only while some use is held, and a single mutex guards all of
 * this state.
 */
#include "version/win/WinHttpFunctions.h"

#include <mutex>

namespace kd::version {
namespace {

template <typename Fn>
bool Find(HMODULE module, const char* name, Fn& fn) {
  // The cast goes through void* to convert the FARPROC to the exact pointer type.
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return fn != nullptr;
}

bool FindAll(HMODULE module, WinHttpFunctions& api) {
  // The && chain stops at the first missing name, which leaves the library incomplete so that no
  // partial table is handed out.
  return Find(module, "WinHttpGetIEProxyConfigForCurrentUser", api.GetIEProxyConfigForCurrentUser) &&
         Find(module, "WinHttpDetectAutoProxyConfigUrl", api.DetectAutoProxyConfigUrl) &&
         Find(module, "WinHttpGetProxyForUrl", api.GetProxyForUrl) && Find(module, "WinHttpOpen", api.Open) &&
         Find(module, "WinHttpCloseHandle", api.CloseHandle) && Find(module, "WinHttpSetTimeouts", api.SetTimeouts) &&
         Find(module, "WinHttpCrackUrl", api.CrackUrl) && Find(module, "WinHttpConnect", api.Connect) &&
         Find(module, "WinHttpOpenRequest", api.OpenRequest) && Find(module, "WinHttpSendRequest", api.SendRequest) &&
         Find(module, "WinHttpReceiveResponse", api.ReceiveResponse) &&
         Find(module, "WinHttpQueryHeaders", api.QueryHeaders) && Find(module, "WinHttpReadData", api.ReadData);
}

// The library while it is held. Never destroyed: a lookup left running may end after main.
struct Library {
  std::mutex lock;
  int uses = 0;
  HMODULE module = nullptr;
  bool complete = false;
  WinHttpFunctions api{};
};

Library& TheLibrary() {
  // The library is allocated on the heap and never deleted.
  static Library* const library = new Library;
  return *library;
}

}  // namespace

WinHttpUse::WinHttpUse() {
  Library& library = TheLibrary();
  const std::lock_guard<std::mutex> lock(library.lock);
  // Only the 0-to-1 step loads the library. A failed load still counts as a use, so there is no
  // retry until every use has ended.
  if (library.uses++ == 0) {
    library.module = LoadLibraryExW(L"winhttp.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    library.complete = library.module && FindAll(library.module, library.api);
  }
  api_ = library.complete ? &library.api : nullptr;
}

WinHttpUse::~WinHttpUse() {
  Library& library = TheLibrary();
  const std::lock_guard<std::mutex> lock(library.lock);
  // For example, with two uses the first destructor takes the count from 2 to 1 and returns,
  // leaving the library loaded.
  if (--library.uses > 0) return;
  library.complete = false;
  library.api = WinHttpFunctions{};
  if (library.module) FreeLibrary(library.module);
  library.module = nullptr;
}

const WinHttpFunctions* WinHttp() {
  Library& library = TheLibrary();
  const std::lock_guard<std::mutex> lock(library.lock);
  return library.uses > 0 && library.complete ? &library.api : nullptr;
}

}  // namespace kd::version

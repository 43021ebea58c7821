#pragma once
// The parts of WinHTTP the proxy lookup uses. The library is loaded from the system folder while
// something holds a WinHttpUse, and let go when the last use ends: the check needs it for a
// moment of the run, and it brings a script engine and name-service libraries along. A lookup
// that was abandoned holds its own use, so the library stays while it is still inside.
#include <windows.h>
#include <winhttp.h>

#include "framework/ScopedGeneric.h"

namespace kd::version {

struct WinHttpFunctions {
  decltype(&::WinHttpGetIEProxyConfigForCurrentUser) GetIEProxyConfigForCurrentUser;
  decltype(&::WinHttpDetectAutoProxyConfigUrl) DetectAutoProxyConfigUrl;
  decltype(&::WinHttpGetProxyForUrl) GetProxyForUrl;
  decltype(&::WinHttpOpen) Open;
  decltype(&::WinHttpCloseHandle) CloseHandle;
  decltype(&::WinHttpSetTimeouts) SetTimeouts;
  decltype(&::WinHttpCrackUrl) CrackUrl;
  decltype(&::WinHttpConnect) Connect;
  decltype(&::WinHttpOpenRequest) OpenRequest;
  decltype(&::WinHttpSendRequest) SendRequest;
  decltype(&::WinHttpReceiveResponse) ReceiveResponse;
  decltype(&::WinHttpQueryHeaders) QueryHeaders;
  decltype(&::WinHttpReadData) ReadData;
};

// One holder of the library: the first loads it, the last one's end frees it. Thread-safe.
class WinHttpUse {
public:
  WinHttpUse();
  ~WinHttpUse();
  WinHttpUse(const WinHttpUse&) = delete;
  WinHttpUse& operator=(const WinHttpUse&) = delete;

  // All of them, or null when the library or one of them is missing.
  const WinHttpFunctions* Api() const { return api_; }

private:
  const WinHttpFunctions* api_;
};

// The functions of the library as loaded now, or null when no use holds it (or it is
// incomplete). Valid only while the caller holds a WinHttpUse.
const WinHttpFunctions* WinHttp();

struct WinHttpHandleTraits {
  using Handle = HINTERNET;
  static Handle Null() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Free(Handle h) {
    if (const WinHttpFunctions* api = WinHttp()) api->CloseHandle(h);
  }
};
using ScopedInternetHandle = ScopedGeneric<WinHttpHandleTraits>;

// Releases a block WinHTTP or the script host allocated for us (GlobalFree).
struct GlobalBlockTraits {
  using Handle = void*;
  static Handle Null() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Free(Handle h) { GlobalFree(h); }
};
using ScopedGlobalBlock = ScopedGeneric<GlobalBlockTraits>;

}  // namespace kd::version

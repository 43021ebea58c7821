#pragma once
// The parts of WinHTTP the proxy lookup uses. The library is loaded from the system folder the
// first time it is needed (most starts never need more than the settings read), and kept for
// the process's life: an abandoned lookup may still be inside it.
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

// All of them, or null when the library or one of them is missing.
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

#include "version/win/WinHttpFunctions.h"

namespace kd::version {
namespace {

template <typename Fn>
bool Find(HMODULE module, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return fn != nullptr;
}

const WinHttpFunctions* Load() {
  HMODULE module = LoadLibraryExW(L"winhttp.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) return nullptr;
  // Never freed, like the module.
  auto* api = new WinHttpFunctions{};
  const bool all = Find(module, "WinHttpGetIEProxyConfigForCurrentUser", api->GetIEProxyConfigForCurrentUser) &&
                   Find(module, "WinHttpDetectAutoProxyConfigUrl", api->DetectAutoProxyConfigUrl) &&
                   Find(module, "WinHttpGetProxyForUrl", api->GetProxyForUrl) &&
                   Find(module, "WinHttpOpen", api->Open) && Find(module, "WinHttpCloseHandle", api->CloseHandle) &&
                   Find(module, "WinHttpSetTimeouts", api->SetTimeouts) &&
                   Find(module, "WinHttpCrackUrl", api->CrackUrl) && Find(module, "WinHttpConnect", api->Connect) &&
                   Find(module, "WinHttpOpenRequest", api->OpenRequest) &&
                   Find(module, "WinHttpSendRequest", api->SendRequest) &&
                   Find(module, "WinHttpReceiveResponse", api->ReceiveResponse) &&
                   Find(module, "WinHttpQueryHeaders", api->QueryHeaders) &&
                   Find(module, "WinHttpReadData", api->ReadData);
  if (!all) {
    delete api;
    return nullptr;
  }
  return api;
}

}  // namespace

const WinHttpFunctions* WinHttp() {
  static const WinHttpFunctions* const api = Load();
  return api;
}

}  // namespace kd::version

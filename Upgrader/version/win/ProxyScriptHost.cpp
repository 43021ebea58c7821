#include "version/win/ProxyScriptHost.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "version/ProxyRoutes.h"
#include "version/win/WinHttpFunctions.h"

namespace kd::version {
namespace {

// The script host's interface, as Windows documents it for jsproxy.dll.
struct AutoProxyScriptBuffer {
  DWORD dwStructSize;
  LPSTR lpszScriptBuffer;
  DWORD dwScriptBufferSize;
};
using InitializeFn = BOOL(WINAPI*)(DWORD, LPSTR, LPSTR, void*, AutoProxyScriptBuffer*);
using GetProxyInfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, LPSTR, DWORD, LPSTR*, LPDWORD);
using DeInitializeFn = BOOL(WINAPI*)(LPSTR, DWORD);

struct ScriptHost {
  InitializeFn initialize = nullptr;
  GetProxyInfoFn getProxyInfo = nullptr;
  DeInitializeFn deInitialize = nullptr;
  // Never destroyed: a lookup abandoned at its deadline may still hold it while the process ends.
  std::mutex* lock = new std::mutex;
};

const ScriptHost* Load() {
  HMODULE module = LoadLibraryExW(L"jsproxy.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) return nullptr;
  auto* host = new ScriptHost;
  host->initialize = reinterpret_cast<InitializeFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "InternetInitializeAutoProxyDll")));
  host->getProxyInfo =
      reinterpret_cast<GetProxyInfoFn>(reinterpret_cast<void*>(GetProcAddress(module, "InternetGetProxyInfo")));
  host->deInitialize = reinterpret_cast<DeInitializeFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "InternetDeInitializeAutoProxyDll")));
  if (!host->initialize || !host->getProxyInfo || !host->deInitialize) {
    delete host->lock;
    delete host;
    return nullptr;
  }
  return host;
}

// COM for the script engine, on the calling thread, for the length of one evaluation. A thread
// that already has COM keeps it as it is.
class ScopedComInit {
public:
  ScopedComInit() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ScopedComInit() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ScopedComInit(const ScopedComInit&) = delete;
  ScopedComInit& operator=(const ScopedComInit&) = delete;

private:
  const HRESULT result_;
};

const ScriptHost* Host() {
  static const ScriptHost* const host = Load();
  return host;
}

}  // namespace

bool ProxyScriptHostAvailable() { return Host() != nullptr; }

std::optional<std::string> EvaluateProxyScript(const std::string& script, const std::string& url,
                                               const std::string& host) {
  const ScriptHost* scriptHost = Host();
  if (!scriptHost || script.empty()) return std::nullopt;
  // The host takes writable, zero-terminated copies.
  std::vector<char> text(script.begin(), script.end());
  text.push_back('\0');
  std::vector<char> hostName(host.begin(), host.end());
  hostName.push_back('\0');

  const ScopedComInit com;
  const std::lock_guard<std::mutex> lock(*scriptHost->lock);
  AutoProxyScriptBuffer buffer{sizeof(AutoProxyScriptBuffer), text.data(), static_cast<DWORD>(text.size())};
  if (!scriptHost->initialize(0, nullptr, nullptr, nullptr, &buffer)) return std::nullopt;
  LPSTR result = nullptr;
  DWORD resultSize = 0;
  const BOOL ran = scriptHost->getProxyInfo(url.c_str(), static_cast<DWORD>(url.size()), hostName.data(),
                                            static_cast<DWORD>(host.size()), &result, &resultSize);
  const ScopedGlobalBlock owned(result);
  std::optional<std::string> answer;
  if (ran && result) {
    // Read no further than the block the host reported, nor past what an answer may hold.
    const std::size_t limit = std::min<std::size_t>(resultSize, kMaxProxyListBytes + 1);
    answer.emplace(result, strnlen(result, limit));
  }
  scriptHost->deInitialize(nullptr, 0);
  return answer;
}

}  // namespace kd::version

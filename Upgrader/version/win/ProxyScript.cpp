/*
 * Finds the account's proxy script and runs it for one URL. It first gathers candidate script
 * addresses: the auto-detected one, then the configured one. For each address it either fetches
 * the script over a proxy-less WinHTTP session and evaluates it with the system script host, or,
 * when that host cannot be loaded, lets WinHTTP evaluate the script and returns its answer. The
 * session's timeouts bound each network step.
 */
#include "version/win/ProxyScript.h"

#include <vector>

#include "framework/TextConvert.h"
#include "version/UrlParts.h"
#include "version/win/ProxyScriptHost.h"
#include "version/win/WinHttpFunctions.h"

namespace kd::version {
namespace {

// Where the account's script lives: the detected address first, then the configured one.
std::vector<std::wstring> ScriptAddresses(const WinHttpFunctions& api, const InternetSettings& settings) {
  std::vector<std::wstring> addresses;
  if (settings.autoDetect) {
    LPWSTR found = nullptr;
    // DHCP and DNS discovery are both allowed. The returned string belongs to the caller and is
    // released through GlobalFree by the scoped block, and wcsnlen caps the copy at kMaxUrlBytes
    // characters.
    if (api.DetectAutoProxyConfigUrl(WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A, &found) && found) {
      const ScopedGlobalBlock owned(found);
      addresses.emplace_back(found, wcsnlen(found, kMaxUrlBytes));
    }
  }
  // When both settings are present, the list holds two entries, and the detected address is tried
  // first.
  if (!settings.autoConfigUrl.empty()) addresses.push_back(NarrowToWide(settings.autoConfigUrl, CP_UTF8));
  return addresses;
}

// GET of an http or https address; the body when the server answered 200 with at most
// kMaxProxyScriptBytes.
std::optional<std::string> Fetch(const WinHttpFunctions& api, HINTERNET session, const std::wstring& address) {
  // This bound also keeps the size within the DWORD passed to WinHttpCrackUrl.
  if (address.size() > kMaxUrlBytes) return std::nullopt;
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  // A nonzero length with a null pointer makes WinHttpCrackUrl point into `address` rather than
  // copy, so `address` must outlive `host` and `path`.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!api.CrackUrl(address.c_str(), static_cast<DWORD>(address.size()), 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  const ScopedInternetHandle connection(api.Connect(session, host.c_str(), parts.nPort, 0));
  if (!connection) return std::nullopt;
  // The handles close in reverse order of declaration, so the request closes before the
  // connection.
  const ScopedInternetHandle request(api.OpenRequest(connection.Get(), L"GET", path.c_str(), nullptr,
                                                     WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                     parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
  if (!request || !api.SendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !api.ReceiveResponse(request.Get(), nullptr)) {
    return std::nullopt;
  }
  DWORD status = 0;
  DWORD size = sizeof(status);
  // Any status other than 200, such as 404, gives none.
  if (!api.QueryHeaders(request.Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) ||
      status != 200) {
    return std::nullopt;
  }
  std::string script;
  char chunk[8192];
  for (;;) {
    DWORD read = 0;
    if (!api.ReadData(request.Get(), chunk, sizeof(chunk), &read)) return std::nullopt;
    // Zero bytes read marks the end of the body, and an empty body is returned as an empty script.
    if (read == 0) return script;
    // The sum is checked before appending, so a body of exactly kMaxProxyScriptBytes is kept,
    // while one byte more discards the whole fetch.
    if (read > sizeof(chunk) || script.size() + read > kMaxProxyScriptBytes) return std::nullopt;
    script.append(chunk, read);
  }
}

// WinHTTP's own run of the script at `address`; its answer in WinHTTP's form ("a:1;b:2", or
// "DIRECT").
std::optional<std::string> RunWithWinHttp(const WinHttpFunctions& api, HINTERNET session, const std::wstring& address,
                                          const std::string& url) {
  WINHTTP_AUTOPROXY_OPTIONS options{};
  // Only the given address is used, because discovery already happened in ScriptAddresses.
  options.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
  options.lpszAutoConfigUrl = address.c_str();
  options.fAutoLogonIfChallenged = TRUE;
  WINHTTP_PROXY_INFO info{};
  if (!api.GetProxyForUrl(session, NarrowToWide(url, CP_UTF8).c_str(), &options, &info)) return std::nullopt;
  // Both strings are freed whether or not they are read.
  const ScopedGlobalBlock proxy(info.lpszProxy);
  const ScopedGlobalBlock bypass(info.lpszProxyBypass);
  if (info.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY && info.lpszProxy)
    return WideToNarrow(std::wstring_view(info.lpszProxy, wcsnlen(info.lpszProxy, kMaxProxyListBytes + 1)), CP_UTF8);
  // Any other access type, or a null list, is reported as "DIRECT".
  return std::string("DIRECT");
}

}  // namespace

std::optional<std::string> RunProxyScript(const InternetSettings& settings, const std::string& url, DWORD timeoutMs) {
  // Held until the handles below are closed, and as long as this lookup runs, abandoned or not.
  const WinHttpUse winHttp;
  const WinHttpFunctions* api = winHttp.Api();
  const std::optional<UrlParts> target = SplitUrl(url);
  // Nothing is opened or sent when the URL does not split or the settings name no script.
  if (!api || !target || !settings.UsesScript()) return std::nullopt;
  // The fetch goes straight to the script's server, not through any proxy.
  const ScopedInternetHandle session(api->Open(L"Kardune", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                               WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) return std::nullopt;
  const int timeout = static_cast<int>(timeoutMs);
  // The same bound applies to resolving, connecting, sending and receiving.
  api->SetTimeouts(session.Get(), timeout, timeout, timeout, timeout);

  // The script host is loaded only once there is a script to run: most accounts have none.
  for (const std::wstring& address : ScriptAddresses(*api, settings)) {
    // Without the host, the first address's WinHTTP result is returned as it is, and later
    // addresses are not tried.
    if (!ProxyScriptHostAvailable()) return RunWithWinHttp(*api, session.Get(), address, url);
    const std::optional<std::string> script = Fetch(*api, session.Get(), address);
    // A failed fetch moves on, so a dead detected address still leaves the configured one.
    if (!script) continue;
    if (std::optional<std::string> answer = EvaluateProxyScript(*script, url, target->host)) return answer;
  }
  // Reached when there were no addresses, or when every one failed to fetch or evaluate.
  return std::nullopt;
}

}  // namespace kd::version

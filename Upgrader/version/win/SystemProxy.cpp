#include "version/win/SystemProxy.h"

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "framework/TextConvert.h"
#include "version/ProxyBypass.h"
#include "version/UrlParts.h"
#include "version/win/ProxyScript.h"
#include "version/win/WinHttpFunctions.h"

namespace kd::version {
namespace {

using Clock = std::chrono::steady_clock;

// A Windows environment value holds at most 32,767 characters.
constexpr DWORD kMaxEnvironmentValue = 32767;

// As the transfer library reads the environment on Windows: an empty value counts as unset.
std::optional<std::string> ReadEnvironment(const std::string& name) {
  const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (size <= 1 || size > kMaxEnvironmentValue + 1) return std::nullopt;
  std::string value(size, '\0');
  const DWORD length = GetEnvironmentVariableA(name.c_str(), value.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  value.resize(length);
  return value;
}

std::string SettingText(const wchar_t* text, std::size_t limit) {
  if (!text) return {};
  const std::size_t length = wcsnlen(text, limit + 1);
  // Past its bound a setting is dropped whole; the parsers would refuse it anyway.
  if (length > limit) return {};
  return WideToNarrow(std::wstring_view(text, length), CP_UTF8);
}

InternetSettings ReadInternetSettingsNow() {
  InternetSettings settings;
  const WinHttpUse winHttp;
  const WinHttpFunctions* api = winHttp.Api();
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
  if (!api || !api->GetIEProxyConfigForCurrentUser(&config)) return settings;
  const ScopedGlobalBlock autoConfigUrl(config.lpszAutoConfigUrl);
  const ScopedGlobalBlock proxy(config.lpszProxy);
  const ScopedGlobalBlock bypass(config.lpszProxyBypass);
  settings.autoDetect = config.fAutoDetect != FALSE;
  settings.autoConfigUrl = SettingText(config.lpszAutoConfigUrl, kMaxUrlBytes);
  settings.proxy = SettingText(config.lpszProxy, kMaxProxyListBytes);
  // A long bypass list is still read up to its last whole pattern within the bound.
  settings.bypass = SettingText(config.lpszProxyBypass, kMaxBypassListBytes * 2);
  return settings;
}

// The account's settings, read once for the run. Never destroyed, like the views below.
InternetSettings ReadInternetSettings() {
  static const InternetSettings* const settings = new InternetSettings(ReadInternetSettingsNow());
  return *settings;
}

// The script's answer, handed over by a thread of its own that the caller may stop waiting for.
struct PendingAnswer {
  std::mutex lock;
  std::condition_variable ready;
  bool done = false;
  std::optional<std::string> answer;
};

std::optional<std::string> RunProxyScriptUntil(const InternetSettings& settings, const std::string& url,
                                               Clock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
  if (left.count() <= 0) return std::nullopt;
  const DWORD timeoutMs = static_cast<DWORD>(left.count());
  auto pending = std::make_shared<PendingAnswer>();
  try {
    // Auto-detection and the script itself have no time-out of their own: past the share the
    // thread is left to finish alone. It works on its own copies and the shared answer block,
    // so nothing it touches goes away under it.
    std::thread([pending, settings, url, timeoutMs] {
      std::optional<std::string> answer;
      try {
        answer = RunProxyScript(settings, url, timeoutMs);
      } catch (...) {
        answer.reset();
      }
      {
        const std::lock_guard<std::mutex> lock(pending->lock);
        pending->answer = std::move(answer);
        pending->done = true;
      }
      pending->ready.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  std::unique_lock<std::mutex> lock(pending->lock);
  if (!pending->ready.wait_until(lock, until, [&] { return pending->done; })) return std::nullopt;
  return std::move(pending->answer);
}

// What the system said, per address, for the rest of the run. Never destroyed: a check that was
// abandoned may still be reading it while the process ends.
struct KeptViews {
  std::mutex lock;
  std::map<std::string, SystemProxyView> views;
};
constexpr std::size_t kMaxKeptViews = 16;

KeptViews& Kept() {
  static KeptViews* const kept = new KeptViews;
  return *kept;
}

SystemProxyView LookUp(const std::string& url, Clock::time_point deadline) {
  KeptViews& kept = Kept();
  const std::lock_guard<std::mutex> lock(kept.lock);
  if (const auto found = kept.views.find(url); found != kept.views.end()) return found->second;
  SystemProxyView view;
  view.settings = ReadInternetSettings();
  if (view.settings.UsesScript())
    view.scriptAnswer = RunProxyScriptUntil(view.settings, url, std::min(Clock::now() + kProxyScriptShare, deadline));
  if (kept.views.size() < kMaxKeptViews) kept.views.emplace(url, view);
  return view;
}

}  // namespace

ProxyPlan ProxyPlanFor(const std::string& url, Clock::time_point deadline) {
  return PlanProxyRoutes(url, ReadEnvironment, [&] { return LookUp(url, deadline); });
}

void ReadProxySettingsAhead(const std::string& url) {
  // The plan itself, with a system view that reads the settings and stops there.
  (void)PlanProxyRoutes(url, ReadEnvironment, [] {
    SystemProxyView settingsOnly;
    settingsOnly.settings = ReadInternetSettings();
    return settingsOnly;
  });
}

}  // namespace kd::version

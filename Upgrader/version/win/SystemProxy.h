#pragma once
// How this account reaches the version service: the proxy decision (version/ProxyPlan.h) fed
// with the process's environment, the account's Internet settings as WinHTTP reports them and,
// when the settings ask for one, the proxy script's answer. What the system says is looked up
// once per address and kept for the run; safe to call from any thread.
#include <chrono>
#include <string>

#include "version/ProxyPlan.h"

namespace kd::version {

// The proxy script (auto-detection included) gets at most this share of the check's time.
// Past it, or when the script cannot be found, fetched or run, the account's manual proxy is
// used, or else a direct connection.
inline constexpr std::chrono::milliseconds kProxyScriptShare{1000};

// Waits no longer than the script share and never past `deadline`.
ProxyPlan ProxyPlanFor(const std::string& url, std::chrono::steady_clock::time_point deadline);

// Reads ahead, for ProxyPlanFor, the account's Internet settings (from the registry) when the
// environment leaves the choice to them. Sends nothing: finding and running a proxy script
// (auto-detection included) waits for ProxyPlanFor.
void ReadProxySettingsAhead(const std::string& url);

}  // namespace kd::version

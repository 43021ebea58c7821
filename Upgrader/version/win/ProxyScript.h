#pragma once
// The account's proxy script for one address: found by auto-detection (WPAD) or at the
// configured address, fetched with WinHTTP on a session with no proxy of its own, and run by
// the system's script host for the script's whole answer. Without the script host, WinHTTP
// runs it (WinHttpGetProxyForUrl), which may give only the answer's first proxy.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

#include "version/ProxyPlan.h"

namespace kd::version {

// A larger script is not run.
inline constexpr std::size_t kMaxProxyScriptBytes = 1024 * 1024;

// The script's answer for url; none when no script was found, fetched or run. Blocks: each
// network step is bounded by timeoutMs, but auto-detection has no bound of its own, so callers
// that must keep a deadline run it where it can be abandoned.
std::optional<std::string> RunProxyScript(const InternetSettings& settings, const std::string& url, DWORD timeoutMs);

}  // namespace kd::version

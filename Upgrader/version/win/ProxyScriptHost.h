#pragma once
// The system's proxy script host (jsproxy.dll): it runs a proxy script and hands back the whole
// answer ("PROXY a:1; PROXY b:2; DIRECT"). WinHTTP runs scripts too, but passes on only the
// first proxy of such an answer, which would leave no way on when that proxy is down.
#include <optional>
#include <string>

namespace kd::version {

// Whether the host could be loaded (from the system folder, once).
bool ProxyScriptHostAvailable();

// The script's answer for url (whose host is `host`); none when the host is missing or the
// script does not load or run. The host keeps one script at a time: calls are serialized.
std::optional<std::string> EvaluateProxyScript(const std::string& script, const std::string& url,
                                               const std::string& host);

}  // namespace kd::version

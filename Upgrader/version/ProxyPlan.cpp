/*
 * Picks a request's routes in the order the header gives: the environment first, then the proxy
 * script's answer, then the manual proxy and its bypass list, and direct as the last resort.
 */
#include "version/ProxyPlan.h"

#include "version/AsciiText.h"
#include "version/ProxyBypass.h"
#include "version/UrlParts.h"

namespace kd::version {
namespace {

// A variable set to the empty string counts as not set.
bool IsSetAndNotEmpty(const std::optional<std::string>& value) { return value && !value->empty(); }

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

bool EnvironmentNamesProxy(std::string_view scheme, const EnvironmentReader& environment) {
  const std::string lower = AsciiLower(scheme);
  // For "HTTPS" the names tried are "https_proxy", "HTTPS_PROXY", "all_proxy" and "ALL_PROXY".
  for (const std::string& name : {lower + "_proxy", AsciiUpper(lower) + "_PROXY", std::string("all_proxy"),
                                  std::string("ALL_PROXY")}) {
    if (IsSetAndNotEmpty(environment(name))) return true;
  }
  return false;
}

std::vector<ProxyRoute> RoutesFromSystem(const SystemProxyView& system, std::string_view scheme, std::string_view host,
                                         uint16_t port) {
  if (system.settings.UsesScript() && system.scriptAnswer) {
    std::vector<ProxyRoute> routes = ParseProxyAnswer(*system.scriptAnswer);
    // An answer with no usable route falls through to the manual proxy rather than going direct.
    if (!routes.empty()) return routes;
  }
  if (std::optional<ProxyRoute> manual = ManualProxyFor(system.settings.proxy, scheme)) {
    // A bypassed host goes straight to the server.
    if (!BypassesProxy(system.settings.bypass, host, port)) return {std::move(*manual)};
  }
  return {ProxyRoute::Direct()};
}

ProxyPlan PlanProxyRoutes(std::string_view url, const EnvironmentReader& environment,
                          const std::function<SystemProxyView()>& system) {
  ProxyPlan plan;
  const std::optional<UrlParts> target = SplitUrl(url);
  if (!target) {
    plan.routes.push_back(ProxyRoute::Direct());
    return plan;
  }
  if (EnvironmentNamesProxy(target->scheme, environment)) {
    plan.environmentDecides = true;
    // The routes stay empty here; the transfer library picks the proxy itself.
    return plan;
  }
  // The only call of `system`, so the account is not queried when the environment decides.
  plan.routes = RoutesFromSystem(system(), target->scheme, target->host, target->port);
  return plan;
}

}  // namespace kd::version

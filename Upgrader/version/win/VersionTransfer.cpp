#include "version/win/VersionTransfer.h"

#include <algorithm>
#include <chrono>

#include "version/VersionRequest.h"
#include "version/win/CurlHandles.h"
#include "version/win/SystemProxy.h"

namespace kd::version {
namespace {

using Clock = std::chrono::steady_clock;

long MillisecondsLeft(Clock::time_point deadline) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
}

// Through a proxy of the account's settings, or straight to the server. Either way the
// environment's proxy variables no longer apply: it was not their turn.
void UseRoute(CURL* t, const ProxyRoute& route) {
  if (route.direct) {
    curl_easy_setopt(t, CURLOPT_PROXY, "");  // no proxy at all, whatever the environment says
    return;
  }
  curl_easy_setopt(t, CURLOPT_PROXY, route.ProxyAddress().c_str());
  curl_easy_setopt(t, CURLOPT_NOPROXY, "");  // an environment no_proxy must not drop this proxy
  // A proxy that asks for Windows authentication gets the signed-in user's own credentials
  // (the empty user name and password stand for them), as the browser does.
  curl_easy_setopt(t, CURLOPT_PROXYAUTH, static_cast<unsigned long>(CURLAUTH_NTLM | CURLAUTH_NEGOTIATE));
  curl_easy_setopt(t, CURLOPT_PROXYUSERPWD, ":");
}

// The route's first hop could not be reached: its proxy (or, direct, the server) was not found
// or did not take the connection in time. Nothing was sent, so the next route may be tried.
// After an HTTP reply or a broken exchange, another route would send the request twice.
bool RouteUnreachable(CURL* t, CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return true;
    case CURLE_OPERATION_TIMEDOUT: {
      curl_off_t connected = 0;
      return curl_easy_getinfo(t, CURLINFO_CONNECT_TIME_T, &connected) == CURLE_OK && connected == 0;
    }
    default:
      return false;
  }
}

}  // namespace

TransferResult PostVersionRequest(const std::string& address, const std::string& body) {
  // One budget for finding the way and the exchange itself.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kTransferTimeoutSeconds);
  TransferResult transfer;
  const ScopedCurlGlobal global;
  ScopedCurlEasy easy(curl_easy_init());
  if (!easy) return transfer;
  CURL* t = easy.Get();
  curl_easy_setopt(t, CURLOPT_URL, address.c_str());
  curl_easy_setopt(t, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(t, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(t, CURLOPT_WRITEFUNCTION, &OnVersionReplyData);
  curl_easy_setopt(t, CURLOPT_WRITEDATA, &transfer.reply);

  const ProxyPlan plan = ProxyPlanFor(address, deadline);
  if (plan.environmentDecides) {
    // The transfer library reads the proxy variables itself.
    const long left = MillisecondsLeft(deadline);
    if (left <= 0) {
      transfer.code = CURLE_OPERATION_TIMEDOUT;
      return transfer;
    }
    curl_easy_setopt(t, CURLOPT_TIMEOUT_MS, left);
    transfer.code = curl_easy_perform(t);
    return transfer;
  }
  for (std::size_t i = 0; i < plan.routes.size(); ++i) {
    const long left = MillisecondsLeft(deadline);
    if (left <= 0) {
      transfer.code = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    const std::size_t routesLeft = plan.routes.size() - i;
    UseRoute(t, plan.routes[i]);
    curl_easy_setopt(t, CURLOPT_TIMEOUT_MS, left);
    // A route that is not the last must leave the later ones time to connect.
    curl_easy_setopt(t, CURLOPT_CONNECTTIMEOUT_MS, routesLeft > 1 ? std::max(1L, left / static_cast<long>(routesLeft)) : 0L);
    transfer.reply = ReplySink{};
    transfer.code = curl_easy_perform(t);
    if (transfer.code == CURLE_OK || routesLeft == 1 || !RouteUnreachable(t, transfer.code)) break;
  }
  return transfer;
}

}  // namespace kd::version

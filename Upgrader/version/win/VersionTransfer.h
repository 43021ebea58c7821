#pragma once
// The version check's HTTP exchange: a form POST, nothing else set (no extra headers, no
// redirects, HTTP statuses not examined), along the routes the account's proxy settings give
// (win/SystemProxy.h). Finding the routes and the exchange share the transfer time-out. A route
// whose proxy (or, direct, whose server) cannot be reached gives way to the next; the last
// route's failure is the transfer's. Free of window calls: it may run on any thread.
#include <curl/curl.h>

#include <string>

#include "version/ReplyBuffer.h"

namespace kd::version {

struct TransferResult {
  CURLcode code = CURLE_FAILED_INIT;
  ReplySink reply;
};

TransferResult PostVersionRequest(const std::string& address, const std::string& body);

}  // namespace kd::version

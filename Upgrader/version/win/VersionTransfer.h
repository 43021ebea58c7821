#pragma once
// The version check's HTTP exchange: a form POST with the transfer time-out, nothing else set
// (no extra headers, no redirects, HTTP statuses not examined).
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

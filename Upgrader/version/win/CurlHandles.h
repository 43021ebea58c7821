#pragma once
// Owners for the transfer library's global state and its easy handles.
#include <curl/curl.h>

#include "framework/ScopedGeneric.h"

namespace kd {

using ScopedCurlEasy = ScopedGeneric<NullHandleTraits<CURL*, &curl_easy_cleanup>>;

// Global initialisation with all features for the lifetime of the object; cleaned up on
// leaving scope only when the initialisation succeeded.
class ScopedCurlGlobal {
public:
  ScopedCurlGlobal();
  ~ScopedCurlGlobal();
  ScopedCurlGlobal(const ScopedCurlGlobal&) = delete;
  ScopedCurlGlobal& operator=(const ScopedCurlGlobal&) = delete;
  bool Ok() const { return result_ == CURLE_OK; }

private:
  const CURLcode result_;
};

}  // namespace kd

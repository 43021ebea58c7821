/*
 * Builds the form-encoded request body that names the service code and client version.
 */
#include "version/VersionRequest.h"

#include <cstdio>

namespace kd::version {

std::string FormatRequestBody() {
  char body[kRequestBodyBufferSize] = {};
  std::snprintf(body, sizeof(body), "service_code=%s&client_version=%s", kServiceCode, kClientVersion);
  return body;
}

}  // namespace kd::version

/*
 * Ties curl's global initialisation to one object's lifetime; cleanup runs only after success.
 */
#include "version/win/CurlHandles.h"

namespace kd {

ScopedCurlGlobal::ScopedCurlGlobal() : result_(curl_global_init(CURL_GLOBAL_ALL)) {}

ScopedCurlGlobal::~ScopedCurlGlobal() {
  if (Ok()) curl_global_cleanup();
}

}  // namespace kd

#pragma once
// What the launcher tells the version service about itself, and how long it waits for it.
#include <cstddef>
#include <string>

namespace kd::version {

inline constexpr const char* kServiceCode = "kd_classic";
inline constexpr const char* kClientVersion = "2308.01";
// The whole transfer, connection included.
inline constexpr long kTransferTimeoutSeconds = 3;
// The request body is formatted into a fixed buffer of this size and cut to fit.
inline constexpr std::size_t kRequestBodyBufferSize = 260;

// "service_code=kd_classic&client_version=2308.01"
std::string FormatRequestBody();

}  // namespace kd::version

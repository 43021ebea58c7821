#include "shell/win/EndpointSettings.h"

#include <windows.h>

namespace kd {
namespace {

// Longer than any base address; a value that fills it was cut and is not used.
constexpr DWORD kValueBufferSize = 512;

}  // namespace

Endpoints ReadEndpointSettings(const std::string& folder) {
  Endpoints endpoints = DefaultEndpoints();
  if (folder.empty()) return endpoints;
  std::string file = folder;
  if (file.back() != '\\') file.push_back('\\');
  file += kEndpointsFileName;
  for (const EndpointKey& key : kEndpointKeys) {
    char value[kValueBufferSize] = {};
    const DWORD n = GetPrivateProfileStringA(kEndpointsSection, key.name, "", value, kValueBufferSize, file.c_str());
    if (n == 0 || n >= kValueBufferSize - 1) continue;
    ApplyEndpointOverride(endpoints, key.name, std::string(value, n));
  }
  return endpoints;
}

}  // namespace kd

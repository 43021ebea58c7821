#include "shell/win/EndpointSettings.h"

#include <windows.h>

#include "shell/win/LaunchParameters.h"

namespace kd {
namespace {

// Longer than any base address; a value that fills it was cut and is not used.
constexpr DWORD kValueBufferSize = 512;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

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

const Endpoints& LauncherEndpoints() {
  static const Endpoints endpoints = ReadEndpointSettings(FolderOf(LauncherModulePath()));
  return endpoints;
}

}  // namespace kd

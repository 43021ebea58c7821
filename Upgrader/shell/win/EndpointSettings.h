#pragma once
// Endpoints.cfg beside the launcher: per-installation overrides of the built-in endpoints.
#include <string>

#include "shell/Endpoints.h"

namespace kd {

// The defaults overridden by the valid values of [Endpoints] in <folder>\Endpoints.cfg.
// A missing file or key, and a value that is not a base address, keep the default.
Endpoints ReadEndpointSettings(const std::string& folder);

}  // namespace kd

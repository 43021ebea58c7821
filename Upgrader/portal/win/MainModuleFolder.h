#pragma once
// The folder of the process's main module (the launcher's own folder), however long its path.
#include <string>

namespace kd::portal {

// The folder without a trailing backslash; empty when the module's name cannot be had.
std::wstring MainModuleFolder();

}  // namespace kd::portal

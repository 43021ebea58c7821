#pragma once
// The system's own path rules, without loading a library for them where the system already has
// them in every process.

namespace kd {

// Removes the last component of a NUL-terminated ANSI path in place by the system's own rule
// (PathRemoveFileSpecA: no trailing backslash, a drive root keeps its own, double-byte
// characters respected). Windows 8 and later, and Wine, keep that function
// in kernelbase, which every process has loaded; older systems only in shlwapi, which is loaded
// for it then. False, with the path untouched, when neither has it.
bool RemoveFileSpecA(char* path);

}  // namespace kd

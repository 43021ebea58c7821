#pragma once
// Texts the version check and the splash show, exactly as the player sees them.

namespace kd::msg {

inline constexpr const char* kReplyUnreadable = "Could not Reader Parse";
inline constexpr const char* kServiceCodeMismatch = "Difference Service Code";
inline constexpr const char* kPatcherRefused = "Could not find HGM Module";

}  // namespace kd::msg

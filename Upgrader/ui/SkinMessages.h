#pragma once
// The texts shown when the skin's art cannot be loaded, exactly as the player sees them.

namespace kd::msg {

// Both windows show this when their background bitmap is missing.
inline constexpr const char* kBackgroundMissing = "fail to loading IDB_BG image";

}  // namespace kd::msg

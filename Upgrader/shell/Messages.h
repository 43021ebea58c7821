#pragma once
// Texts the launcher shows at start-up, exactly as the player sees them.

namespace kd::msg {

inline constexpr const char* kAlreadyRunning = "Kardune is already running, so shutting down the client.";
inline constexpr const char* kInstallationNotFound = "Could not find Kardune Installation files";
inline constexpr const char* kHgmInitFailed = "Error to Initialize HGM";
inline constexpr const char* kHgmNotFound = "Error to find HGM Module";

}  // namespace kd::msg

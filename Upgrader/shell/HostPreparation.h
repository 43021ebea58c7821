#pragma once
// The portable half of host preparation: what is written and what is deleted.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

inline constexpr const char* kTraceFileName = "eTracer.aes";

inline constexpr std::array<const char*, 2> kFirewallListKeys = {
    "SYSTEM\\ControlSet001\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\DomainProfile\\"
    "AuthorizedApplications\\List",
    "SYSTEM\\ControlSet001\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\StandardProfile\\"
    "AuthorizedApplications\\List",
};

// Relative to the working directory, deleted in this order.
inline constexpr std::array<const char*, 4> kStaleFilePatterns = {".\\*.log", ".\\*.aks", ".\\DServer.*",
                                                                   ".\\server.*"};

// "path:*:Enabled:name" for a full path; nothing when the path has no backslash.
std::optional<std::string> FirewallEntryData(std::string_view path);

}  // namespace kd

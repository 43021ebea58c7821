/*
 * Builds the firewall list value for a program: "C:\Game\Engine.exe" gives
 * "C:\Game\Engine.exe:*:Enabled:Engine.exe".
 */
#include "shell/HostPreparation.h"

namespace kd {

std::optional<std::string> FirewallEntryData(std::string_view path) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string data(path);
  data += ":*:Enabled:";
  data += path.substr(slash + 1);
  return data;
}

}  // namespace kd

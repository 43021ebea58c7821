#pragma once
// The account's Internet connection settings as WinHTTP reads them under Wine: the binary value
// HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings\Connections
// \DefaultConnectionSettings (the string values ProxyEnable/ProxyServer are read by the
// browser's stack only). Tests set it for a while and put the previous value back.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kdtest {

struct ConnectionSettings {
  std::string proxy;          // manual proxy list; empty: none
  std::string bypass;         // its bypass list
  std::string autoConfigUrl;  // proxy script address; empty: none
  bool autoDetect = false;
};

// The value's bytes: version 0x46, a counter, the flags (1 direct, 2 manual proxy, 4 script
// address, 8 auto-detect), each string as a length and its bytes, then zeros.
std::vector<uint8_t> EncodeConnectionSettings(const ConnectionSettings& settings);

class ScopedConnectionSettings {
public:
  explicit ScopedConnectionSettings(const ConnectionSettings& settings);
  ~ScopedConnectionSettings();
  ScopedConnectionSettings(const ScopedConnectionSettings&) = delete;
  ScopedConnectionSettings& operator=(const ScopedConnectionSettings&) = delete;

  bool Written() const { return written_; }

private:
  std::optional<std::vector<uint8_t>> previous_;  // none: there was no value
  bool written_ = false;
};

// Sets (or, with null, removes) a variable of this process's environment for a while; the
// previous value comes back at the end. Processes started meanwhile inherit it.
class ScopedEnvironmentVariable {
public:
  ScopedEnvironmentVariable(std::string name, const char* value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
  const std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace kdtest

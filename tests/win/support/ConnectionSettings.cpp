/*
 * Writes a chosen binary DefaultConnectionSettings value under the current user's Internet
 * Settings Connections key for as long as a ScopedConnectionSettings lives, and sets an
 * environment variable for as long as a ScopedEnvironmentVariable lives. Each constructor saves
 * the prior value when it can be read. Each destructor writes that value back, or deletes the
 * registry value or unsets the variable when there was none.
 */
#include "support/ConnectionSettings.h"

namespace kdtest {
namespace {

constexpr char kConnectionsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
constexpr char kValueName[] = "DefaultConnectionSettings";

void PutDword(std::vector<uint8_t>& out, uint32_t value) {
  // Little-endian, lowest byte first: for example, 0x46 becomes 46 00 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Length-prefixed with no terminator, so an empty string is just four zero bytes.
void PutText(std::vector<uint8_t>& out, const std::string& text) {
  PutDword(out, static_cast<uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> EncodeConnectionSettings(const ConnectionSettings& settings) {
  // Bit 1 is always set, and bypass adds no bit. For example, a proxy with auto-detect gives 1|2|8
  // = 11.
  uint32_t flags = 1;
  if (!settings.proxy.empty()) flags |= 2;
  if (!settings.autoConfigUrl.empty()) flags |= 4;
  if (settings.autoDetect) flags |= 8;
  std::vector<uint8_t> value;
  PutDword(value, 0x46);
  PutDword(value, 0);  // counter of changes
  PutDword(value, flags);
  PutText(value, settings.proxy);
  PutText(value, settings.bypass);
  PutText(value, settings.autoConfigUrl);
  // The value ends with 32 zero bytes after the three strings.
  value.resize(value.size() + 32, 0);
  return value;
}

ScopedConnectionSettings::ScopedConnectionSettings(const ConnectionSettings& settings) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kConnectionsKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  DWORD type = 0;
  DWORD size = 0;
  // The first query, with a null buffer, only asks for the size.
  if (RegQueryValueExA(key, kValueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<uint8_t> bytes(size);
    if (RegQueryValueExA(key, kValueName, nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS) {
      // The second read may report fewer bytes than the first, so the buffer is trimmed to what
      // was read.
      bytes.resize(size);
      previous_ = std::move(bytes);
    }
  }
  const std::vector<uint8_t> value = EncodeConnectionSettings(settings);
  written_ = RegSetValueExA(key, kValueName, 0, REG_BINARY, value.data(), static_cast<DWORD>(value.size())) ==
             ERROR_SUCCESS;
  RegCloseKey(key);
}

ScopedConnectionSettings::~ScopedConnectionSettings() {
  HKEY key = nullptr;
  // If the key cannot be opened, nothing is restored.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kConnectionsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  // previous_ stays empty when the value was missing or could not be read, and then the written
  // value is deleted.
  if (previous_) {
    RegSetValueExA(key, kValueName, 0, REG_BINARY, previous_->data(), static_cast<DWORD>(previous_->size()));
  } else {
    RegDeleteValueA(key, kValueName);
  }
  RegCloseKey(key);
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const char* value) : name_(std::move(name)) {
  // This call returns the length including the terminator, or 0 when the variable is unset, in
  // which case the destructor removes it.
  const DWORD size = GetEnvironmentVariableA(name_.c_str(), nullptr, 0);
  if (size > 0) {
    std::string text(size, '\0');
    const DWORD length = GetEnvironmentVariableA(name_.c_str(), text.data(), size);
    // A result smaller than the buffer means the read succeeded without the terminator. Otherwise
    // the value grew between the calls, and no previous value is kept.
    if (length < size) {
      text.resize(length);
      previous_ = std::move(text);
    }
  }
  SetEnvironmentVariableA(name_.c_str(), value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  // Passing a null value removes the variable again.
  SetEnvironmentVariableA(name_.c_str(), previous_ ? previous_->c_str() : nullptr);
}

}  // namespace kdtest

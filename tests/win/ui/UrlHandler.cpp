/*
 * Replaces the HKLM default value of the http open command with a command line that runs the URL
 * recorder with a temporary log and the address. It remembers the value it replaced. The
 * destructor writes that value back, if there was one, and deletes the log. Opened reads the log
 * as lines, and WaitForMore re-reads it every 20 ms.
 */
#include "UrlHandler.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "HostShell.h"

namespace kdtest {
namespace {

// HKEY_CLASSES_ROOT as Wine's shell reads it for a URL's scheme.
constexpr const char* kCommandKey = "Software\\Classes\\http\\shell\\open\\command";

std::optional<std::string> ReadDefault() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCommandKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  char value[2048] = {};
  // The buffer is zero-filled and one byte is held back, so the value stays terminated even if the
  // stored string lacks a NUL.
  DWORD size = sizeof(value) - 1;
  DWORD type = 0;
  const LONG rc = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return std::nullopt;
  // Only the text up to the first NUL is kept.
  return std::string(value);
}

bool WriteDefault(const std::string& command) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kCommandKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const LONG rc = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                 static_cast<DWORD>(command.size() + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

}  // namespace

RecordingUrlHandler::RecordingUrlHandler()
    : log_(WindowsPathOfHost(HostTempPath("opened", ".log"))), previous_(ReadDefault()) {
  // The command has three quoted parts: the recorder's path, then the log, then "%1", which the
  // shell replaces with the address.
  installed_ = WriteDefault("\"" + WindowsPathOfHost(KD_URL_RECORDER_EXE) + "\" \"" + log_ + "\" \"%1\"");
}

RecordingUrlHandler::~RecordingUrlHandler() {
  // When no value existed before, nothing is written back.
  if (previous_) WriteDefault(*previous_);
  DeleteFileA(log_.c_str());
}

std::vector<std::string> RecordingUrlHandler::Opened() const {
  std::ifstream in(log_, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> RecordingUrlHandler::WaitForMore(size_t known, unsigned timeoutMs) const {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    std::vector<std::string> opened = Opened();
    // At the deadline it returns whatever is there, so the caller must compare the size with
    // known.
    if (opened.size() > known || GetTickCount64() >= deadline) return opened;
    Sleep(20);
  }
}

}  // namespace kdtest

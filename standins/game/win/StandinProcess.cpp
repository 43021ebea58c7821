/*
 * Gathers facts about the running process and appends them as a start record. StartFields collects
 * the pid, the command line and the working directory as UTF-8, and AppendRecord formats them
 * through FormatStartRecord and writes the line.
 */
#include "win/StandinProcess.h"

#include "framework/ScopedHandle.h"
#include "framework/TextConvert.h"

namespace kd::standin {

std::wstring OwnFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0) return {};
    // Only a count below the buffer size proves that the path fit whole.
    if (size < path.size()) {
      path.resize(size);
      break;
    }
    path.resize(path.size() * 2);  // cut: try again with room to spare
  }
  // With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, which gives an empty
  // folder.
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

std::wstring CurrentFolder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring folder(needed, L'\0');
  const DWORD size = GetCurrentDirectoryW(needed, folder.data());
  // The sizing call counts the terminating null and the filling call does not; any other result
  // leaves the folder empty.
  folder.resize(size < needed ? size : 0);
  return folder;
}

std::string Utf8(const std::wstring& text) { return WideToNarrow(text, CP_UTF8); }

RecordFields StartFields() {
  return {
      {"pid", std::to_string(GetCurrentProcessId())},
      {"cmdline", WideToNarrow(GetCommandLineW(), CP_UTF8)},
      {"cwd", Utf8(CurrentFolder())},
  };
}

bool AppendRecord(const std::wstring& logPath, const RecordFields& fields) {
  const std::string line = FormatStartRecord(fields);
  const ScopedHandle file(CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
         written == line.size();
}

}  // namespace kd::standin

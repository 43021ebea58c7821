// A URL handler for tests. Registered in the test prefix as the open command of http
// addresses ("UrlRecorder.exe" "<log>" "%1"), it appends the address the shell hands it to the
// log, one UTF-8 line per call, and ends.
#include <windows.h>
#include <shellapi.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 3) return 1;
  const std::wstring address = argv[2];
  const std::wstring log = argv[1];
  LocalFree(argv);
  const int size = static_cast<int>(address.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, address.data(), size, nullptr, 0, nullptr, nullptr);
  std::string line(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, address.data(), size, line.data(), bytes, nullptr, nullptr);
  line += "\n";
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == line.size() ? 0 : 3;
}

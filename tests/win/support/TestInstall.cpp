/*
 * Makes per-test folders under the system temp directory and deletes them with all their contents
 * through the shell's file operations. TestInstall fills one with a copy of a build folder reached
 * through Wine's Z: drive.
 */
#include "support/TestInstall.h"

#include <shellapi.h>

#include <atomic>
#include <fstream>

namespace kdtest {
namespace {
// Together with the process id this makes each name unique, e.g. "kd-install-1234-0", then "-1".
std::atomic<int> g_counter{0};

void RemoveTree(const std::string& path) {
  std::string from = path;
  from.push_back('\0');  // SHFileOperation takes a double-terminated list
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationA(&op);
}
}  // namespace

std::string WindowsPathOf(const std::string& unixPath) {
  // "/home/a/dist" becomes "Z:\home\a\dist".
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TempFolder::TempFolder(const std::string& tag) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + "kd-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(g_counter++);
  // Clears any leftover folder of the same name before creating it afresh.
  RemoveTree(path_);
  CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void TempFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(File(name), std::ios::binary);
  out << content;
}

bool TempFolder::Exists(const std::string& name) const {
  return GetFileAttributesA(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TestInstall::TestInstall(const std::string& distUnixPath, const std::string& tag) : TempFolder(tag) {
  // The "\*" copies the folder's contents, not the folder itself, into Path(); both lists need a
  // second terminator.
  std::string from = WindowsPathOf(distUnixPath) + "\\*";
  from.push_back('\0');
  std::string to = Path();
  to.push_back('\0');
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_COPY;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_NOCONFIRMMKDIR;
  SHFileOperationA(&op);
}

}  // namespace kdtest

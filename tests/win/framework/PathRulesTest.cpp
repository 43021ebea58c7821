// The system's rule for cutting the last component off a path, found without loading shlwapi
// where the system keeps it in kernelbase: the same results as shlwapi's own function.
#include "framework/PathRules.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace kdtest {
namespace {

std::string Removed(const char* path) {
  char buffer[MAX_PATH] = {};
  lstrcpynA(buffer, path, MAX_PATH);
  EXPECT_TRUE(kd::RemoveFileSpecA(buffer)) << path;
  return buffer;
}

TEST(RemoveFileSpec, FoundWithoutLoadingShlwapiAndAgreesWithIt) {
  const char* const paths[] = {
      "C:\\Games\\Kardune\\Upgrader.exe", "X:\\Upgrader.exe", "Upgrader.exe", "", "C:\\Games\\", "C:\\", "C:",
      "C:Upgrader.exe", "\\Upgrader.exe", "\\\\server\\share\\Upgrader.exe", "\\\\server\\share", "\\\\server",
      "C:\\Games\\Kardune\\..\\Upgrader.exe", "C:\\a\\b\\\\c",
  };
  std::string ours[std::size(paths)];
  for (size_t i = 0; i < std::size(paths); ++i) ours[i] = Removed(paths[i]);
  // kernelbase carries it here (Wine, Windows 8 and later): nothing was loaded for it.
  EXPECT_EQ(GetModuleHandleW(L"shlwapi.dll"), nullptr);

  HMODULE shlwapi = LoadLibraryW(L"shlwapi.dll");
  ASSERT_NE(shlwapi, nullptr);
  const auto theirs = reinterpret_cast<BOOL(WINAPI*)(char*)>(
      reinterpret_cast<void*>(GetProcAddress(shlwapi, "PathRemoveFileSpecA")));
  ASSERT_NE(theirs, nullptr);
  for (size_t i = 0; i < std::size(paths); ++i) {
    char buffer[MAX_PATH] = {};
    lstrcpynA(buffer, paths[i], MAX_PATH);
    theirs(buffer);
    EXPECT_EQ(ours[i], buffer) << "path: " << paths[i];
  }
  FreeLibrary(shlwapi);
}

TEST(RemoveFileSpec, RefusesNoPath) { EXPECT_FALSE(kd::RemoveFileSpecA(nullptr)); }

}  // namespace
}  // namespace kdtest

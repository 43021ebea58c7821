// What the built Upgrader.exe carries: the string-table texts it shows, its icon and its manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/TestInstall.h"

namespace kdtest {
namespace {

// Loads the built launcher image as data only, so its resources can be read without running any of
// its code.
class LauncherResources : public ::testing::Test {
protected:
  void SetUp() override {
    module_ = LoadLibraryExA(install_.Launcher().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }

  // LoadStringA returns the count of characters copied, or 0 for a missing id, which yields an
  // empty string. Longer texts are cut to 511 characters.
  std::string String(UINT id) const {
    char buffer[512] = {};
    const int n = LoadStringA(module_, id, buffer, sizeof(buffer));
    return std::string(buffer, n > 0 ? n : 0);
  }

  // Returns the resource's raw bytes, or an empty string if it does not exist.
  std::string Raw(LPCSTR type, LPCSTR name) const {
    HRSRC info = FindResourceA(module_, name, type);
    if (!info) return {};
    HGLOBAL data = LoadResource(module_, info);
    return std::string(static_cast<const char*>(LockResource(data)), SizeofResource(module_, info));
  }

  // install_ is declared before module_, so it is built before SetUp reads its launcher path.
  TestInstall install_{KD_DIST_DIR};
  HMODULE module_ = nullptr;
};

TEST_F(LauncherResources, StringTableHoldsTheTwoTextsTheLauncherLoads) {
  EXPECT_EQ(String(103), "Failed to initializing windows socket.");
  EXPECT_EQ(String(130), "Can not connect to the server. Please try again or visit %s\nError Code = %s");
}

TEST_F(LauncherResources, IconGroup136HasSeveralSizes) {
  const std::string group = Raw(MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEA(136));
  ASSERT_GE(group.size(), 6u);
  // An icon group header is three little-endian 16-bit words: reserved, type, count. Bytes 4 and 5
  // are the image count, e.g. 03 00 gives 3.
  const int count = static_cast<unsigned char>(group[4]) | (static_cast<unsigned char>(group[5]) << 8);
  EXPECT_GE(count, 3);
  // LoadImage picks the group's closest image for each requested size. Both must load for the
  // group to serve small and large displays.
  HICON small = static_cast<HICON>(LoadImageA(module_, MAKEINTRESOURCEA(136), IMAGE_ICON, 16, 16, 0));
  HICON large = static_cast<HICON>(LoadImageA(module_, MAKEINTRESOURCEA(136), IMAGE_ICON, 48, 48, 0));
  EXPECT_NE(small, nullptr);
  EXPECT_NE(large, nullptr);
  if (small) DestroyIcon(small);
  if (large) DestroyIcon(large);
}

TEST_F(LauncherResources, ManifestAsksForAdministratorCommonControlsSixAndDpiAwareness) {
  // Resource id 1 is the manifest the loader reads for an executable.
  const std::string manifest = Raw(MAKEINTRESOURCEA(24) /* RT_MANIFEST */, MAKEINTRESOURCEA(1));
  EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
}

}  // namespace
}  // namespace kdtest

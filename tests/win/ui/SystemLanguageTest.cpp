// Without a saved choice the system language selects the item. Wine takes a process's system
// language from LANG/LC_ALL of the Unix environment it inherits (a Windows environment block
// does not change it), so ctest runs this program once per language with the language and the
// expected outcome in its environment: KD_EXPECTED_ITEM (index in ENG DEU TUR ITA POL) and
// KD_EXPECTED_BANNER (the banner page asked for).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "MainWindowFixture.h"

namespace kdtest {
namespace {

class SystemLanguage : public MainWindowTest {};

TEST_F(SystemLanguage, SelectsTheItemAndAsksForTheBannerOfTheSystemsLanguage) {
  const char* item = std::getenv("KD_EXPECTED_ITEM");
  const char* banner = std::getenv("KD_EXPECTED_BANNER");
  ASSERT_TRUE(item && banner) << "run by ctest, which sets the language and the expectation";
  DeleteFileA(install_.File("Language\\UserLanguage.cfg").c_str());
  auto launcher = Start();
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(LanguageCount(main), 5);
  EXPECT_EQ(SelectedLanguageIndex(main), std::atoi(item));
  EXPECT_EQ(WaitForPageRequests(1), std::vector<std::string>{banner});
  // Nothing is saved until the player picks.
  EXPECT_FALSE(install_.Exists("Language\\UserLanguage.cfg"));
}

}  // namespace
}  // namespace kdtest

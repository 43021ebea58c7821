// What the running main window makes of the language files and the system language: the list
// it offers, the item it selects, the banner it asks for, the account page it opens and the
// switch the game gets. (The table logic itself is unit-tested natively.)
#include <windows.h>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "UrlHandler.h"
#include "Xdotool.h"
#include "res/resource.h"

namespace kdtest {
namespace {

class Languages : public MainWindowTest {
protected:
  void WriteLanguageList(const char* keys) {
    const std::string file = install_.File("Language\\Language.cfg");
    if (keys) {
      install_.Write("Language\\Language.cfg", std::string("[LanguageList]\r\n") + keys);
    } else {
      DeleteFileA(file.c_str());
    }
  }
  void WriteUserLanguage(const char* code) {
    const std::string file = install_.File("Language\\UserLanguage.cfg");
    if (code) {
      install_.Write("Language\\UserLanguage.cfg", std::string("[Config]\r\nLanguageCode=") + code + "\r\n");
    } else {
      DeleteFileA(file.c_str());
    }
  }
  // Clicks Game Start; the command line the game got ("" when none started). The launcher has
  // ended and the game has ended again when this returns.
  std::string StartGame(LauncherProcess& launcher, HWND main) {
    EXPECT_TRUE(Click(CentreOf(GetDlgItem(main, IDC_GAMESTART))));
    EXPECT_TRUE(launcher.WaitForExit(10000));
    StandinRecord record = WaitForGameStart(install_);
    EndGames(install_);
    return record["cmdline"];
  }
};

const std::pair<std::string, std::string> kEnglish[] = {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}};

TEST_F(Languages, TheFilesDecideTheListTheSelectionTheBannerTheAccountPagesAndTheGameSwitch) {
  RecordingUrlHandler handler;
  ASSERT_TRUE(handler.Installed());
  const std::string setLanguage = Base() + "/language/setlanguage?lang=";
  struct Case {
    const char* name;
    const char* list;  // keys of [LanguageList]; null: no Language.cfg
    const char* user;  // saved choice; null: no UserLanguage.cfg (an English system)
    const char* arguments;
    int pick;  // item picked with the mouse after the window opened; -1: none
    int count, selected;
    std::vector<std::string> banners;  // every banner or portal page asked for, in order
    const char* homepageLocale;
    const char* commandLine;  // what the game gets
  };
  const char* kFive = "LanguageCode0=ENG\r\nLanguageCode1=DEU\r\nLanguageCode2=TUR\r\nLanguageCode3=ITA\r\n"
                      "LanguageCode4=POL\r\n";
  const std::string en = "/launcher/banner?lang=en", de = "/launcher/banner?lang=de";
  const std::string portal = "/game/Launcher.aspx?Lang=en";
  const Case cases[] = {
      {"the list stops at a missing key", "LanguageCode0=ENG\r\nLanguageCode1=DEU\r\nLanguageCode3=TUR\r\n", nullptr,
       "", -1, 2, 0, {en}, "en-US", "Engine_BE.exe --lc=EN "},
      {"four letters are cut to three", "LanguageCode0=ENGL\r\nLanguageCode1=DEUTSCH\r\n", "DEU", "", -1, 2, 1, {de},
       "de-DE", "Engine_BE.exe --lc=DE "},
      {"a one-letter value ends the list", "LanguageCode0=ENG\r\nLanguageCode1=D\r\nLanguageCode2=TUR\r\n", "TUR", "",
       -1, 1, 0, {en}, "en-US", "Engine_BE.exe --lc=EN "},
      {"a saved code that is not offered", "LanguageCode0=TUR\r\nLanguageCode1=ENG\r\n", "DEU", "", -1, 2, 0,
       {"/launcher/banner?lang=tr"}, "tr-TR", "Engine_BE.exe --lc=TR "},
      {"lower-case tur", "LanguageCode0=ENG\r\nLanguageCode1=tur\r\n", "tur", "", -1, 2, 1, {}, "en-US",
       "Engine_BE.exe --lc=TR "},
      {"ITA", kFive, "ITA", "", -1, 5, 3, {en}, "en-US", "Engine_BE.exe --lc=IT "},
      {"POL", kFive, "POL", "", -1, 5, 4, {en}, "en-US", "Engine_BE.exe --lc=PL "},
      {"ARB hands the empty address to the control", "LanguageCode0=ENG\r\nLanguageCode1=ARB\r\n", "ENG", "", 1, 2, 1,
       {en}, "en-US", "Engine_BE.exe --lc=AR "},
      {"the portal switch sends every code to the portal page", kFive, "ENG", "-hxl", 1, 5, 1, {portal, portal},
       "de-DE", "Engine_BE.exe --lc=DE -hxl -hxl "},
      {"an empty Language.cfg", "", "DEU", "", -1, 0, -1, {}, "en-US", "Engine_BE.exe --lc=EN "},
      {"no Language.cfg", nullptr, "DEU", "", -1, 0, -1, {}, "en-US", "Engine_BE.exe --lc=EN "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLanguageList(c.list);
    WriteUserLanguage(c.user);
    PrepareGame(install_, 300);
    Mark();
    auto launcher = Start(c.arguments, {std::begin(kEnglish), std::end(kEnglish)});
    HWND main = launcher->WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(LanguageCount(main), c.count);
    if (c.pick >= 0) {
      // The first page is asked for before the pick, so the order of the log is the order of events.
      WaitForPageRequests(1);
      ASSERT_TRUE(PickLanguageWithMouse(*launcher, main, c.pick));
    }
    EXPECT_EQ(SelectedLanguageIndex(main), c.selected);
    const size_t known = handler.Opened().size();
    ASSERT_TRUE(Click(CentreOf(GetDlgItem(main, IDC_HOMEPAGE))));
    const std::vector<std::string> opened = handler.WaitForMore(known, 10000);
    ASSERT_EQ(opened.size(), known + 1);
    EXPECT_EQ(opened.back(), setLanguage + c.homepageLocale + "&ret=" + Base());
    // Expected pages have had time to be asked for by now; absent ones are not coming.
    EXPECT_EQ(WaitForPageRequests(c.banners.size()), c.banners);
    EXPECT_EQ(StartGame(*launcher, main), c.commandLine);
  }
}

}  // namespace
}  // namespace kdtest

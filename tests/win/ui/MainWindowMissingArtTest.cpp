// The main window when a piece of its art is missing from the resources. Built twice: without
// the background (KD_WITHOUT_BACKGROUND) and without the language label.
#include <windows.h>

#include <gtest/gtest.h>

#include "InProcessMainWindow.h"
#include "LauncherProcess.h"
#include "support/ProcessWindows.h"

namespace kdtest {
namespace {

struct Seen {
  std::string message;
  BoxIcon icon = BoxIcon::None;
  std::string title;
  SIZE size{};
  int languages = -2;
  bool responded = false;
};

Seen RunAndLook(const VersionService& service) {
  TestInstall install(KD_DIST_DIR);
  install.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  const kd::LaunchState launch = kd::ParseLaunchState("\"" + install.Launcher() + "\"");
  Seen seen;
  const INT_PTR result = RunMainWindow(ContextFor(install, service, launch), [&](DWORD ui) {
    HWND box = WaitForMessageBox(ui);
    if (!box) return;
    const SeenDialog dialog = ReadDialog(box);
    seen.message = dialog.MessageText();
    seen.icon = dialog.icon;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    HWND main = WaitForMainDialog(ui);
    if (!main) return;
    // Let the initialisation run to its end (or its stop) and a page request arrive, if one comes.
    Sleep(500);
    seen.responded = Responds(main);
    char title[64] = {};
    GetWindowTextA(main, title, sizeof(title));
    seen.title = title;
    const RECT r = ScreenRect(main);
    seen.size = SIZE{r.right - r.left, r.bottom - r.top};
    seen.languages = LanguageCount(main);
    ExitWithYes(ui, main);
  });
  EXPECT_EQ(result, IDCANCEL);
  return seen;
}

std::vector<std::string> BannerRequests(const VersionService& service) {
  std::vector<std::string> banners;
  for (const std::string& line : service.Requests())
    if (line.starts_with("GET\t/launcher/banner")) banners.push_back(line.substr(4, line.find('\t', 4) - 4));
  return banners;
}

#ifdef KD_WITHOUT_BACKGROUND
TEST(MainWindowWithoutBackground, ShowsTheMessageAndStopsInitialisingButStaysOpen) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  const Seen seen = RunAndLook(service);
  EXPECT_EQ(seen.message, "fail to loading IDB_BG image");
  EXPECT_EQ(seen.icon, BoxIcon::Stop);
  EXPECT_TRUE(seen.responded);
  // Nothing after the background: no title, no outline size, no list, no banner.
  EXPECT_EQ(seen.title, "");
  EXPECT_NE(seen.size.cx, 727);
  EXPECT_EQ(seen.languages, 0);
  EXPECT_TRUE(BannerRequests(service).empty());
}
#else
TEST(MainWindowWithoutLabel, ShowsTheMessageAndCarriesOn) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  const Seen seen = RunAndLook(service);
  EXPECT_EQ(seen.message, "fail to loading IDB_LANGUAGE_SELECTION image");
  EXPECT_EQ(seen.icon, BoxIcon::Stop);
  EXPECT_TRUE(seen.responded);
  EXPECT_EQ(seen.title, "Kardune");
  EXPECT_EQ(seen.size.cx, 727);
  EXPECT_EQ(seen.size.cy, 486);
  EXPECT_EQ(seen.languages, 5);
  EXPECT_EQ(BannerRequests(service), std::vector<std::string>{"/launcher/banner?lang=en"});
}
#endif

}  // namespace
}  // namespace kdtest

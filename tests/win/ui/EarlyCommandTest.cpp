// A command that reaches the main window before the banner exists (it is created right after the
// window's first paint): the window is filled in first, then the command acts, so its effects
// follow the banner's creation and first page as they always did. The commands are posted while
// the window initialises, which puts them ahead of its first paint.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <thread>

#include "InProcessMainWindow.h"
#include "LauncherProcess.h"
#include "res/resource.h"
#include "support/StandinRecords.h"

namespace kdtest {
namespace {

// The main window with one command posted from its initialisation, watched where it arrives.
class EarlyCommandWindow : public CUpgradeDlg {
public:
  EarlyCommandWindow(const kd::MainWindowContext& context, std::string language, UINT control, UINT code)
      : CUpgradeDlg(context), language_(std::move(language)), control_(control), code_(code) {}

  bool commandSeen = false;
  bool bannerBeforeCommand = true;  // the banner's host existed when the command arrived
  bool bannerAfterFillIn = false;   // and when the window acted on it
  std::optional<std::string> selectedAtCommand;

protected:
  BOOL OnInitDialog() override {
    const BOOL result = CUpgradeDlg::OnInitDialog();
    if (!language_.empty()) SelectLanguage(language_);
    PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(control_, code_), reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, control_)));
    return result;
  }
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
    const bool ours = msg == WM_COMMAND && LOWORD(wp) == control_ && HIWORD(wp) == code_ && !commandSeen;
    if (ours) {
      commandSeen = true;
      bannerBeforeCommand = GetDlgItem(m_hWnd, IDC_BANNER) != nullptr;
      selectedAtCommand = GetSelectedLanguage();
    }
    const bool handled = CUpgradeDlg::OnMessage(msg, wp, lp, result);
    if (ours) bannerAfterFillIn = GetDlgItem(m_hWnd, IDC_BANNER) != nullptr;
    return handled;
  }

private:
  // Selects the item of `code` in the language list, as the player's pick does before the list
  // tells the window.
  void SelectLanguage(const std::string& code) {
    HWND combo = GetDlgItem(m_hWnd, IDC_LANGUAGE);
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      SendMessageW(combo, CB_SETCURSEL, i, 0);
      if (GetSelectedLanguage() == code) return;
    }
  }

  const std::string language_;
  const UINT control_;
  const UINT code_;
};

std::vector<std::string> BannerRequests(const VersionService& service) {
  std::vector<std::string> banners;
  for (const std::string& line : service.Requests())
    if (line.starts_with("GET\t/launcher/banner")) banners.push_back(line.substr(4, line.find('\t', 4) - 4));
  return banners;
}

std::string SavedLanguage(const TestInstall& install) {
  char code[16] = {};
  GetPrivateProfileStringA("Config", "LanguageCode", "", code, sizeof(code),
                           install.File("Language\\UserLanguage.cfg").c_str());
  return code;
}

// Runs `window` modally on this thread while `driver` runs beside it; the window's result.
INT_PTR RunModal(CUpgradeDlg& window, const std::function<void(DWORD ui)>& driver) {
  const DWORD ui = GetCurrentThreadId();
  std::thread side([&] { driver(ui); });
  const INT_PTR result = window.DoModal();
  side.join();
  return result;
}

TEST(EarlyCommand, ALanguageChosenBeforeTheBannerExistsEndsOnItsPage) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  TestInstall install(KD_DIST_DIR);
  install.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  const kd::LaunchState launch = kd::ParseLaunchState("\"" + install.Launcher() + "\"");
  EarlyCommandWindow window(ContextFor(install, service, launch), "DEU", IDC_LANGUAGE, CBN_SELCHANGE);

  std::vector<std::string> banners;
  const INT_PTR result = RunModal(window, [&](DWORD ui) {
    HWND main = WaitForMainDialog(ui);
    if (!main) return;
    // The German page is the last one asked for; an English one after it would be a first page
    // loaded over the choice.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (GetTickCount64() < deadline && (banners = BannerRequests(service)).empty()) Sleep(20);
    Sleep(500);
    banners = BannerRequests(service);
    ExitWithYes(ui, main);
  });

  EXPECT_EQ(result, IDCANCEL);
  ASSERT_TRUE(window.commandSeen);
  EXPECT_FALSE(window.bannerBeforeCommand) << "the choice did not come before the banner: nothing early tested";
  EXPECT_TRUE(window.bannerAfterFillIn);
  EXPECT_EQ(window.selectedAtCommand, std::optional<std::string>("DEU"));
  ASSERT_FALSE(banners.empty());
  // The German page was asked for, and nothing but the English first page beside it. Two
  // navigations in flight may reach the service in either order, so the order it logs them in
  // says nothing about which the window asked for last.
  EXPECT_EQ(std::count(banners.begin(), banners.end(), "/launcher/banner?lang=de"), 1);
  for (const std::string& banner : banners)
    EXPECT_TRUE(banner == "/launcher/banner?lang=de" || banner == "/launcher/banner?lang=en") << banner;
  EXPECT_LE(banners.size(), 2u);
  EXPECT_EQ(SavedLanguage(install), "DEU");
}

TEST(EarlyCommand, GameStartBeforeTheBannerExistsStartsTheGameAfterTheFillIn) {
  VersionService service;
  ASSERT_TRUE(service.Running());
  TestInstall install(KD_DIST_DIR);
  install.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  WriteGameSettings(install.File("Engine_BE.ini"), 300);
  const kd::LaunchState launch = kd::ParseLaunchState("\"" + install.Launcher() + "\" /Server:4");
  EarlyCommandWindow window(ContextFor(install, service, launch), "", IDC_GAMESTART, BN_CLICKED);

  const INT_PTR result = RunModal(window, [](DWORD) {});

  EXPECT_EQ(result, IDOK);
  ASSERT_TRUE(window.commandSeen);
  EXPECT_FALSE(window.bannerBeforeCommand) << "the click did not come before the banner: nothing early tested";
  EXPECT_TRUE(window.bannerAfterFillIn);
  const std::vector<StandinRecord> games = WaitForStandinRecords(install.File(kGameLog), 1, 10000);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].at("cmdline"), "Engine_BE.exe --lc=EN /Server:4 -ServerCode 4");
  HANDLE game = OpenProcess(SYNCHRONIZE, FALSE, std::stoul(games[0].at("pid")));
  if (game) {
    WaitForSingleObject(game, 5000);
    CloseHandle(game);
  }
}

}  // namespace
}  // namespace kdtest

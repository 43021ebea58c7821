// The main window as a player meets it: a real launcher on the virtual display, clicked and
// dragged with the X mouse, seen in screenshots of the X server.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MainWindowFixture.h"
#include "Screenshot.h"
#include "SkinBackground.h"
#include "Underlay.h"
#include "UrlHandler.h"
#include "Xdotool.h"
#include "res/resource.h"

namespace kdtest {
namespace {

std::string Shot(const std::string& name) { return std::string(KD_MAIN_WINDOW_SHOTS) + "/" + name; }

// Pixels of a screen rectangle that differ between two shots.
int DifferingPixels(const Screenshot& a, const Screenshot& b, const RECT& area) {
  int differing = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) differing += a.At(x, y) != b.At(x, y);
  return differing;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// No popup menu of anyone is on screen.
bool MenuOnScreen() {
  HWND menu = nullptr;
  while ((menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) != nullptr)
    if (IsWindowVisible(menu)) return true;
  return false;
}

class MainWindow : public MainWindowTest {};

TEST_F(MainWindow, OpensCentredAtTheBackgroundsSizeWithTheSkinInPlaceAndLetsTheDesktopThroughItsOutline) {
  const Background bg = LoadBackground();
  ASSERT_EQ(bg.width, 727);
  ASSERT_EQ(bg.height, 486);
  // The mouse waits in a corner, off every button (an earlier test may have left it on one).
  ASSERT_TRUE(MouseMove(POINT{0, GetSystemMetrics(SM_CYSCREEN) - 1}));
  auto underlay = std::make_unique<Underlay>();
  auto launcher = Start();
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);

  // Size of the background, centred on the work area.
  const RECT window = ScreenRect(main);
  EXPECT_EQ(window.right - window.left, 727);
  EXPECT_EQ(window.bottom - window.top, 486);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(window.left, work.left + (work.right - work.left - 727) / 2, 1);
  EXPECT_NEAR(window.top, work.top + (work.bottom - work.top - 486) / 2, 1);

  struct Place {
    int id;
    int x, y, w, h;  // h 0: not checked (a drop-down list's height includes its list)
  };
  const Place places[] = {{IDC_BANNER, 10, 44, 710, 400},  {IDC_HOMEPAGE, 8, 456, 95, 20},
                          {IDC_REGISTER, 108, 456, 95, 20}, {IDC_EXIT, 655, 0, 72, 17},
                          {IDC_GAMESTART, 544, 447, 177, 37}, {IDC_LANGUAGE, 419, 454, 117, 0}};
  // The banner's host follows the first frame: the window fills it in right after showing.
  const ULONGLONG bannerDeadline = GetTickCount64() + 5000;
  while (!GetDlgItem(main, IDC_BANNER) && GetTickCount64() < bannerDeadline) Sleep(10);
  for (const Place& p : places) {
    SCOPED_TRACE(p.id);
    HWND control = GetDlgItem(main, p.id);
    ASSERT_NE(control, nullptr);
    const RECT r = RectInParent(control);
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y);
    EXPECT_EQ(r.right - r.left, p.w);
    if (p.h) {
      EXPECT_EQ(r.bottom - r.top, p.h);
    }
  }

  // Nothing magenta reaches the screen; where the background is magenta, the window below shows.
  const Screenshot shot = TakeScreenshot();
  ASSERT_TRUE(shot.Valid());
  int magentaOnScreen = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) magentaOnScreen += shot.At(x, y) == kMagenta;
  EXPECT_EQ(magentaOnScreen, 0);
  int outside = 0, notUnderlay = 0;
  for (int y = 0; y < bg.height; ++y) {
    for (int x = 0; x < bg.width; ++x) {
      if (bg.At(x, y) != kMagenta) continue;
      ++outside;
      notUnderlay += shot.At(window.left + x, window.top + y) != kUnderlayColour;
    }
  }
  EXPECT_GT(outside, 1000);
  EXPECT_EQ(notUnderlay, 0) << "of " << outside << " magenta background pixels";
  EXPECT_TRUE(SaveScreenArea(window, Shot("normal.png")));

  // A click into the notch of the top edge (magenta in the background) reaches the window below.
  ASSERT_EQ(bg.At(440, 4), kMagenta);
  const POINT notch = OnScreen(main, POINT{440, 4});
  ASSERT_TRUE(Click(notch));
  ASSERT_TRUE(underlay->WaitForClick(3000));
  EXPECT_EQ(underlay->Clicks()[0].x, notch.x);
  EXPECT_EQ(underlay->Clicks()[0].y, notch.y);
  // The click raised the window below; it goes, and the launcher is in front again.
  underlay.reset();

  // Hovering Game Start shows its hover face.
  HWND gameStart = GetDlgItem(main, IDC_GAMESTART);
  ASSERT_TRUE(MouseMove(CentreOf(gameStart)));
  Screenshot hover;
  for (int attempt = 0; attempt < 40; ++attempt) {
    hover = TakeScreenshot();
    if (DifferingPixels(shot, hover, ScreenRect(gameStart)) > 100) break;
    Sleep(25);
  }
  EXPECT_GT(DifferingPixels(shot, hover, ScreenRect(gameStart)), 100);
  EXPECT_TRUE(SaveScreenArea(window, Shot("hover-game-start.png")));

  // The language list drops down below its face.
  HWND combo = GetDlgItem(main, IDC_LANGUAGE);
  const std::vector<HWND> before = launcher->Windows();
  ASSERT_TRUE(Click(CentreOf(combo)));
  HWND list = launcher->WaitForNewWindow(before, 5000);
  ASSERT_NE(list, nullptr);
  RECT withList = window;
  const RECT listRect = ScreenRect(list);
  UnionRect(&withList, &window, &listRect);
  Sleep(100);  // the list paints its items after it shows
  EXPECT_TRUE(SaveScreenArea(withList, Shot("list-dropped.png")));
  ASSERT_TRUE(Click(CentreOf(combo)));
  EXPECT_TRUE(launcher->Running());
}

TEST_F(MainWindow, DragsByTheBackgroundIgnoresRightClicksEscapeAndCloseAndEndsOnlyAfterYes) {
  auto launcher = Start();
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);

  // The background drags the window along.
  const RECT start = ScreenRect(main);
  const POINT grip = OnScreen(main, POINT{200, 30});
  ASSERT_TRUE(Drag(grip, POINT{grip.x - 60, grip.y + 40}));
  RECT moved = ScreenRect(main);
  for (int i = 0; i < 50 && moved.left == start.left; ++i, Sleep(20)) moved = ScreenRect(main);
  EXPECT_EQ(moved.left - start.left, -60);
  EXPECT_EQ(moved.top - start.top, 40);

  // A button does not: pressing Exit and moving off it neither moves the window nor exits.
  const std::vector<HWND> known = launcher->Windows();
  const POINT exit = CentreOf(GetDlgItem(main, IDC_EXIT));
  ASSERT_TRUE(Drag(exit, POINT{exit.x - 80, exit.y + 60}));
  Sleep(200);
  const RECT still = ScreenRect(main);
  EXPECT_EQ(still.left, moved.left);
  EXPECT_EQ(still.top, moved.top);
  EXPECT_EQ(launcher->WaitForNewWindow(known, 300), nullptr);

  // Right-clicks on the banner, a button and the background open nothing.
  for (POINT at : {CentreOf(GetDlgItem(main, IDC_BANNER)), CentreOf(GetDlgItem(main, IDC_GAMESTART)),
                   OnScreen(main, POINT{200, 30})}) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    ASSERT_TRUE(Click(at, 3));
    EXPECT_EQ(launcher->WaitForNewWindow(known, 400), nullptr);
    EXPECT_FALSE(MenuOnScreen());
  }

  // Escape, Alt+F4 and a close request leave it open.
  ASSERT_TRUE(Click(OnScreen(main, POINT{200, 30})));
  for (const char* keys : {"Escape", "alt+F4"}) {
    SCOPED_TRACE(keys);
    ASSERT_TRUE(Key(keys));
    EXPECT_TRUE(Responds(main));
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_TRUE(launcher->Running());
  }
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Responds(main));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(launcher->WaitForNewWindow(known, 200), nullptr);

  // Exit asks; No keeps the window, Yes ends the run.
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    const std::vector<HWND> open = launcher->Windows();
    ASSERT_TRUE(Click(CentreOf(GetDlgItem(main, IDC_EXIT))));
    HWND box = launcher->WaitForNewWindow(open, 5000, IsMessageBox);
    ASSERT_NE(box, nullptr);
    const SeenBox seen = ReadBox(box);
    EXPECT_EQ(seen.caption, "Upgrader");
    EXPECT_EQ(seen.text, "Do you want to quit Kardune?");
    EXPECT_FALSE(seen.showsIcon);
    EXPECT_EQ(seen.buttons, (std::vector<int>{IDYES, IDNO}));
    ASSERT_TRUE(Click(CentreOf(GetDlgItem(box, answer))));
    if (answer == IDNO) {
      const ULONGLONG deadline = GetTickCount64() + 3000;
      while (IsWindow(box) && IsWindowVisible(box) && GetTickCount64() < deadline) Sleep(10);
      EXPECT_FALSE(IsWindow(box) && IsWindowVisible(box));
      EXPECT_TRUE(Responds(main));
      EXPECT_TRUE(IsWindowVisible(main));
      EXPECT_TRUE(launcher->Running());
    }
  }
  EXPECT_TRUE(launcher->WaitForExit(10000));
  EXPECT_TRUE(ReadStandinRecords(install_.File(kGameLog)).empty());
}

TEST_F(MainWindow, LinksOpenTheAccountPagesOfTheChosenLanguageAndAPickIsSavedAndNavigated) {
  RecordingUrlHandler handler;
  ASSERT_TRUE(handler.Installed());
  DeleteFileA(install_.File("Language\\UserLanguage.cfg").c_str());
  // An English system; the list of the installation: ENG DEU TUR ITA POL.
  auto launcher = Start("", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}});
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(WaitForPageRequests(1), std::vector<std::string>{"/launcher/banner?lang=en"});

  auto open = [&](int id) {
    const size_t known = handler.Opened().size();
    EXPECT_TRUE(Click(CentreOf(GetDlgItem(main, id))));
    const std::vector<std::string> opened = handler.WaitForMore(known, 10000);
    return opened.size() == known + 1 ? opened.back() : std::string("(nothing opened)");
  };
  EXPECT_EQ(open(IDC_HOMEPAGE), Base() + "/language/setlanguage?lang=en-US&ret=" + Base());
  EXPECT_EQ(open(IDC_REGISTER), Base() + "/sign/signup?language=en-US&site_code=kadrune-c");

  Mark();
  ASSERT_TRUE(PickLanguageWithMouse(*launcher, main, 1));
  EXPECT_EQ(SelectedLanguageIndex(main), 1);
  EXPECT_EQ(WaitForPageRequests(1), std::vector<std::string>{"/launcher/banner?lang=de"});
  EXPECT_EQ(ReadFile(install_.File("Language\\UserLanguage.cfg")), "[Config]\r\nLanguageCode=DEU\r\n");
  EXPECT_EQ(open(IDC_HOMEPAGE), Base() + "/language/setlanguage?lang=de-DE&ret=" + Base());
  EXPECT_EQ(open(IDC_REGISTER), Base() + "/sign/signup?language=de-DE&site_code=kadrune-c");
  EXPECT_TRUE(launcher->Running());
}

}  // namespace
}  // namespace kdtest

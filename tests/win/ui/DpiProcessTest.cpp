// The launcher at the display's DPI, as a player on such a display meets it: the splash, the
// main window and every control at DPI/96 of their size at 96, not one pixel of the outline's
// key colour or of a magenta tint on screen, the desktop through the outline, and the mouse
// finding Game Start and the language list where the scaled skin shows them. Each case runs at
// 96, 144 and 192 DPI: the test sets the prefix's system DPI, which the next launcher started
// sees. What is expected is the 96-DPI skin times DPI/96, within 2 pixels (a window may round
// an edge or a size its own way).
//
// The program runs in a session of its own (own-session.sh): the AtDpi cases on a screen with
// room for the largest window and its dropped list, the SmallScreen case on a 1024 x 768 one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "Screenshot.h"
#include "SkinBackground.h"
#include "Underlay.h"
#include "Xdotool.h"
#include "framework/ScopedHandle.h"
#include "res/resource.h"

namespace kdtest {
namespace {

constexpr int kSlack = 2;
constexpr SIZE kSplash96 = {534, 94};
constexpr SIZE kMain96 = {727, 486};
// The language box as the window shows it at 96 DPI: the skin's place, 21 pixels high (the
// system's selection field for the dialog's font); its list drops right below, in 17-pixel rows.
constexpr RECT kCombo96 = {419, 454, 419 + 117, 454 + 21};
constexpr int kListRow96 = 17;

// A point of the 96-DPI skin deep inside the notch of the top edge (magenta in the background,
// as are all its neighbours within kNotchMargin): wherever a scaled edge is rounded, it stays out.
constexpr POINT kNotch96 = {440, 5};
constexpr int kNotchMargin = 4;

int Scaled(double length, int dpi) { return static_cast<int>(std::lround(length * dpi / 96.0)); }

// The centre of a 96-DPI rectangle of the skin, at `dpi`, in client pixels.
POINT ScaledCentre(const RECT& r96, int dpi) {
  return POINT{Scaled((r96.left + r96.right) / 2.0, dpi), Scaled((r96.top + r96.bottom) / 2.0, dpi)};
}

// The prefix's system DPI (the value Wine's display settings write), as every program started
// from now on sees it. What was there before comes back when this goes.
class ScopedSystemDpi {
public:
  explicit ScopedSystemDpi(int dpi) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
      return;
    key_.Reset(key);
    DWORD type = 0, size = sizeof(previous_);
    hadValue_ = RegQueryValueExA(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&previous_), &size) ==
                    ERROR_SUCCESS &&
                type == REG_DWORD;
    set_ = Write(static_cast<DWORD>(dpi));
  }
  ~ScopedSystemDpi() {
    if (!set_) return;
    if (hadValue_) {
      Write(previous_);
    } else {
      RegDeleteValueA(key_.Get(), kValue);
    }
  }
  ScopedSystemDpi(const ScopedSystemDpi&) = delete;
  ScopedSystemDpi& operator=(const ScopedSystemDpi&) = delete;
  bool Set() const { return set_; }

private:
  static constexpr const char* kValue = "LogPixels";
  bool Write(DWORD dpi) const {
    return RegSetValueExA(key_.Get(), kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi)) ==
           ERROR_SUCCESS;
  }
  kd::ScopedRegKey key_;
  DWORD previous_ = 0;
  bool hadValue_ = false;
  bool set_ = false;
};

// The outline's key colour, or a colour tinted by it: what a scaled outline leaves behind when
// the key is blended into the pixels beside it (a pink fringe). Art of its own has no such
// colour: the skin has not one at 96 DPI.
bool IsMagentaTinted(COLORREF c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  return r - g > 60 && b - g > 60;
}

struct Tinted {
  int magenta = 0;  // exactly the key colour
  int fringe = 0;   // tinted by it
};

Tinted CountTinted(const Screenshot& shot) {
  Tinted seen;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const COLORREF c = shot.At(x, y);
      if (c == kMagenta) {
        ++seen.magenta;
      } else if (IsMagentaTinted(c)) {
        ++seen.fringe;
      }
    }
  }
  return seen;
}

// The background scaled by `factor` with plain bilinear blending, key colour and all: what a
// scaling that forgets the outline puts on screen.
Screenshot BlendedResample(const Background& bg, double factor) {
  Screenshot out;
  out.width = static_cast<int>(bg.width * factor);
  out.height = static_cast<int>(bg.height * factor);
  out.rgb.reserve(static_cast<size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y) {
    const double sy = std::max(0.0, (y + 0.5) / factor - 0.5);
    const int y0 = std::min(static_cast<int>(sy), bg.height - 1), y1 = std::min(y0 + 1, bg.height - 1);
    const double fy = sy - y0;
    for (int x = 0; x < out.width; ++x) {
      const double sx = std::max(0.0, (x + 0.5) / factor - 0.5);
      const int x0 = std::min(static_cast<int>(sx), bg.width - 1), x1 = std::min(x0 + 1, bg.width - 1);
      const double fx = sx - x0;
      for (int channel = 0; channel < 3; ++channel) {
        auto part = [&](int px, int py) { return (bg.At(px, py) >> (8 * channel)) & 0xFF; };
        const double top = part(x0, y0) * (1 - fx) + part(x1, y0) * fx;
        const double bottom = part(x0, y1) * (1 - fx) + part(x1, y1) * fx;
        out.rgb.push_back(static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy)));
      }
    }
  }
  return out;
}

TEST(MagentaTint, TheDetectorFindsTheFringeOfABlendedResampleAndNothingInTheSkinsOwnArt) {
  const Background bg = LoadBackground();
  ASSERT_EQ(bg.width, kMain96.cx);
  Screenshot art;
  art.width = bg.width;
  art.height = bg.height;
  for (COLORREF c : bg.pixels) art.rgb.insert(art.rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
  const Tinted inArt = CountTinted(art);
  EXPECT_GT(inArt.magenta, 1000);  // the outline
  EXPECT_EQ(inArt.fringe, 0);
  // Blended at 1.5, the outline's edges turn pink all round.
  const Tinted blended = CountTinted(BlendedResample(bg, 1.5));
  EXPECT_GT(blended.fringe, 500);
}

std::string ShotPath(const std::string& name) { return std::string(KD_DPI_SHOTS) + "/" + name; }

class AtDpi : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(systemDpi_.Set());
    // Room for the main window and its dropped list at the largest DPI of the cases.
    ASSERT_GE(GetSystemMetrics(SM_CXSCREEN), Scaled(kMain96.cx, 192)) << "run this in a session with a larger screen";
    ASSERT_GE(GetSystemMetrics(SM_CYSCREEN), Scaled(640, 192)) << "run this in a session with a larger screen";
    // The mouse waits in a corner, off every button.
    ASSERT_TRUE(MouseMove(POINT{0, GetSystemMetrics(SM_CYSCREEN) - 1}));
  }
  int Dpi() const { return GetParam(); }
  int S(double length) const { return Scaled(length, Dpi()); }

  // The main window of a launcher started now, with its banner's host created (it follows the
  // first frame); null when it did not come.
  HWND MainWindowOf(LauncherProcess& launcher) const {
    HWND main = launcher.WaitForMainWindow();
    if (!main) return nullptr;
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (!GetDlgItem(main, IDC_BANNER) && GetTickCount64() < deadline) Sleep(10);
    return main;
  }

  ScopedSystemDpi systemDpi_{GetParam()};
};

TEST_P(AtDpi, TheSplashTheMainWindowAndEveryControlTakeTheScaledSizeAndPlace) {
  // The service takes its time, so the splash stays long enough to be measured.
  service_->SetScenario("delay-ms: 1500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  auto launcher = Start();
  HWND splash = launcher->WaitForWindow(IsSplash, 20000);
  ASSERT_NE(splash, nullptr);
  Responds(splash);
  const RECT splashRect = ScreenRect(splash);
  EXPECT_NEAR(splashRect.right - splashRect.left, S(kSplash96.cx), kSlack);
  EXPECT_NEAR(splashRect.bottom - splashRect.top, S(kSplash96.cy), kSlack);

  HWND main = MainWindowOf(*launcher);
  ASSERT_NE(main, nullptr);
  const RECT window = ScreenRect(main);
  EXPECT_NEAR(window.right - window.left, S(kMain96.cx), kSlack);
  EXPECT_NEAR(window.bottom - window.top, S(kMain96.cy), kSlack);
  struct Place {
    int id;
    int x, y, w, h;  // at 96 DPI
  };
  const Place places[] = {{IDC_BANNER, 10, 44, 710, 400},  {IDC_HOMEPAGE, 8, 456, 95, 20},
                          {IDC_REGISTER, 108, 456, 95, 20}, {IDC_EXIT, 655, 0, 72, 17},
                          {IDC_GAMESTART, 544, 447, 177, 37}, {IDC_LANGUAGE, 419, 454, 117, 21}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.id);
    HWND control = GetDlgItem(main, p.id);
    ASSERT_NE(control, nullptr);
    const RECT r = RectInParent(control);
    EXPECT_NEAR(r.left, S(p.x), kSlack);
    EXPECT_NEAR(r.top, S(p.y), kSlack);
    EXPECT_NEAR(r.right - r.left, S(p.w), kSlack);
    EXPECT_NEAR(r.bottom - r.top, S(p.h), kSlack);
  }
}

TEST_P(AtDpi, NothingMagentaReachesTheScreenAndTheDesktopShowsThroughTheScaledOutline) {
  const Background bg = LoadBackground();
  ASSERT_EQ(bg.width, kMain96.cx);
  for (int dy = -kNotchMargin; dy <= kNotchMargin; ++dy)
    for (int dx = -kNotchMargin; dx <= kNotchMargin; ++dx)
      ASSERT_EQ(bg.At(kNotch96.x + dx, kNotch96.y + dy), kMagenta) << "the notch moved in the art";
  auto underlay = std::make_unique<Underlay>();
  auto launcher = Start();
  HWND main = MainWindowOf(*launcher);
  ASSERT_NE(main, nullptr);
  Sleep(300);  // the banner's host paints once it is there

  const Screenshot shot = TakeScreenshot();
  ASSERT_TRUE(shot.Valid());
  const Tinted onScreen = CountTinted(shot);
  EXPECT_EQ(onScreen.magenta, 0);
  EXPECT_EQ(onScreen.fringe, 0);
  const RECT window = ScreenRect(main);
  EXPECT_TRUE(SaveScreenArea(window, ShotPath("main-window-" + std::to_string(Dpi()) + "dpi.png")));

  // The notch's place, scaled, shows the window below and takes its clicks.
  const POINT notch = OnScreen(main, POINT{S(kNotch96.x + 0.5), S(kNotch96.y + 0.5)});
  EXPECT_EQ(shot.At(notch.x, notch.y), kUnderlayColour);
  ASSERT_TRUE(Click(notch));
  ASSERT_TRUE(underlay->WaitForClick(3000));
  EXPECT_EQ(underlay->Clicks()[0].x, notch.x);
  EXPECT_EQ(underlay->Clicks()[0].y, notch.y);
  // Just inside the outline, below the notch, the launcher is there.
  const POINT face = OnScreen(main, POINT{S(kNotch96.x + 0.5), S(20)});
  EXPECT_NE(shot.At(face.x, face.y), kUnderlayColour);
}

TEST_P(AtDpi, GameStartClickedAtItsScaledPlaceStartsTheGame) {
  install_.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  auto launcher = Start();
  HWND main = MainWindowOf(*launcher);
  ASSERT_NE(main, nullptr);
  const POINT start = OnScreen(main, ScaledCentre(RECT{544, 447, 544 + 177, 447 + 37}, Dpi()));
  // A click that arrives while the window is still being mapped can be dropped by the X server;
  // a second one is then the player's first.
  bool ended = false;
  for (int attempt = 0; attempt < 3 && !ended; ++attempt) {
    ASSERT_TRUE(Click(start));
    ended = launcher->WaitForExit(4000);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(WaitForGameStart(install_)["cmdline"], "Engine_BE.exe --lc=EN ");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsComboList(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return _stricmp(name, "ComboLBox") == 0;
}

TEST_P(AtDpi, ALanguagePickedFromTheDroppedListWithTheMouseIsShownAndSaved) {
  DeleteFileA(install_.File("Language\\UserLanguage.cfg").c_str());
  // An English system; the list of the installation: ENG DEU TUR ITA POL.
  auto launcher = Start("", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}});
  HWND main = MainWindowOf(*launcher);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(SelectedLanguageIndex(main), 0);

  const std::vector<HWND> before = launcher->Windows();
  ASSERT_TRUE(Click(OnScreen(main, ScaledCentre(kCombo96, Dpi()))));
  HWND list = launcher->WaitForNewWindow(before, 5000, IsComboList);
  ASSERT_NE(list, nullptr);
  // The list drops right below the face, as wide as it, with rows of the scaled height.
  const RECT dropped = ScreenRect(list);
  const POINT below = OnScreen(main, POINT{S(kCombo96.left), S(kCombo96.bottom)});
  EXPECT_NEAR(dropped.left, below.x, kSlack);
  EXPECT_NEAR(dropped.top, below.y, kSlack);
  EXPECT_NEAR(dropped.right - dropped.left, S(kCombo96.right - kCombo96.left), kSlack);
  DWORD_PTR row = 0;
  SendMessageTimeoutA(list, LB_GETITEMHEIGHT, 0, 0, SMTO_ABORTIFHUNG, 2000, &row);
  EXPECT_NEAR(static_cast<int>(row), S(kListRow96), kSlack);
  Sleep(100);  // the list paints its rows after it shows
  RECT withList{};
  const RECT window = ScreenRect(main);
  UnionRect(&withList, &window, &dropped);
  EXPECT_TRUE(SaveScreenArea(withList, ShotPath("list-dropped-" + std::to_string(Dpi()) + "dpi.png")));

  // The second row, DEU, where the scaled skin draws it.
  const POINT deu = OnScreen(main, POINT{S((kCombo96.left + kCombo96.right) / 2.0),
                                         S(kCombo96.bottom + kListRow96 * 1.5)});
  ASSERT_TRUE(Click(deu));
  const ULONGLONG deadline = GetTickCount64() + 3000;
  while (IsWindowVisible(list) && GetTickCount64() < deadline) Sleep(10);
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(SelectedLanguageIndex(main), 1);
  EXPECT_EQ(ReadFile(install_.File("Language\\UserLanguage.cfg")), "[Config]\r\nLanguageCode=DEU\r\n");
  EXPECT_TRUE(launcher->Running());
}

INSTANTIATE_TEST_SUITE_P(Dpi, AtDpi, ::testing::Values(96, 144, 192),
                         [](const ::testing::TestParamInfo<int>& param) { return std::to_string(param.param); });

// On a 1024 x 768 screen at 192 DPI the main window cannot take twice its size: it takes the
// largest that fits, and the splash likewise.
class SmallScreen : public MainWindowTest {};

TEST_F(SmallScreen, At192DpiTheWindowsTakeTheLargestSizeThatFitsTheWorkArea) {
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "run this in a session with a 1024 x 768 screen";
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768) << "run this in a session with a 1024 x 768 screen";
  ScopedSystemDpi systemDpi(192);
  ASSERT_TRUE(systemDpi.Set());
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  ASSERT_TRUE(MouseMove(POINT{0, GetSystemMetrics(SM_CYSCREEN) - 1}));

  service_->SetScenario("delay-ms: 1500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  auto launcher = Start();
  // A window of `base` at 96 DPI: inside the work area, scaled as a whole (never below its own
  // size), and so large that one more step of DPI (1/96) would not fit.
  auto expectLargestThatFits = [&](HWND window, SIZE base) {
    const RECT r = ScreenRect(window);
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    const double factor = static_cast<double>(w) / base.cx;
    EXPECT_GE(factor, 1.0);
    EXPECT_NEAR(h, base.cy * factor, kSlack);
    const int stepWidth = Scaled(base.cx, 1), stepHeight = Scaled(base.cy, 1);
    EXPECT_TRUE(w + stepWidth > workWidth - kSlack || h + stepHeight > workHeight - kSlack)
        << w << " x " << h << " in a work area of " << workWidth << " x " << workHeight;
  };
  HWND splash = launcher->WaitForWindow(IsSplash, 20000);
  ASSERT_NE(splash, nullptr);
  Responds(splash);
  {
    SCOPED_TRACE("splash");
    expectLargestThatFits(splash, kSplash96);
  }
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  {
    SCOPED_TRACE("main window");
    expectLargestThatFits(main, kMain96);
  }
  const ULONGLONG deadline = GetTickCount64() + 5000;
  while (!GetDlgItem(main, IDC_BANNER) && GetTickCount64() < deadline) Sleep(10);
  Sleep(300);
  // A scale between whole factors leaves no fringe either.
  const Screenshot shot = TakeScreenshot();
  ASSERT_TRUE(shot.Valid());
  const Tinted onScreen = CountTinted(shot);
  EXPECT_EQ(onScreen.magenta, 0);
  EXPECT_EQ(onScreen.fringe, 0);
  EXPECT_TRUE(SaveScreenArea(ScreenRect(main), ShotPath("main-window-192dpi-on-1024x768.png")));
}

}  // namespace
}  // namespace kdtest

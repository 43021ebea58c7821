// The real main window from the X keyboard: Tab and Shift+Tab go round its controls, the
// language box among them; the focus shows once a key has moved it (and never after a click
// alone); a focused button acts on Enter and Space exactly as if it were clicked, and Enter
// anywhere else does nothing. The language box tells other processes the codes it shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "Screenshot.h"
#include "SkinBackground.h"
#include "UrlHandler.h"
#include "Xdotool.h"
#include "framework/ScopedGdiObject.h"
#include "res/resource.h"
#include "ui/win/SkinLayout.h"

namespace kdtest {
namespace {

constexpr const char* kMaintenance = "\n{\"service_code\":\"kd_classic\",\"Result\":0,\"maintenance_flag\":1}";

// The control that has the keyboard focus in the window's thread, read from outside.
HWND FocusOf(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

bool WaitForFocus(HWND main, HWND control, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  do {
    if (FocusOf(main) == control) return true;
    Sleep(20);
  } while (GetTickCount64() < deadline);
  return false;
}

// Keys go to the window that has the display's keyboard: wait until the window manager has
// given it to the launcher's window. On a loaded machine it may leave the keyboard where it was;
// the keys, not the window manager, are what these cases test, so the window manager is then
// asked to activate the launcher's window (its title is "Kardune").
bool HasKeyboard(HWND main) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt) Xdotool("search --onlyvisible --name '^Kardune$' windowactivate");
    const ULONGLONG deadline = GetTickCount64() + 2000;
    while (GetForegroundWindow() != main && GetTickCount64() < deadline) Sleep(20);
    if (GetForegroundWindow() == main) return true;
  }
  return false;
}

// Tab moves the focus round the controls until `button` has it, once the launcher's window has
// the keyboard. (A click on the background would not do: it starts a move of the window, and the
// keys then do not reach the window.)
bool TabTo(HWND main, HWND button) {
  if (!HasKeyboard(main)) return false;
  for (int press = 0; press < 8; ++press) {
    if (WaitForFocus(main, button, 300)) return true;
    if (!Key("Tab")) return false;
  }
  return WaitForFocus(main, button, 300);
}

// Where the mouse waits, off every control.
POINT Corner() { return POINT{0, GetSystemMetrics(SM_CYSCREEN) - 1}; }

// A control's place on the screen. Where the background is magenta the window's outline leaves
// the desktop showing, whatever the control draws: those pixels are not compared.
class Place {
public:
  Place(HWND main, const RECT& client, const Background& background) {
    const POINT topLeft = OnScreen(main, POINT{client.left, client.top});
    screen_ = {topLeft.x, topLeft.y, topLeft.x + client.right - client.left, topLeft.y + client.bottom - client.top};
    for (int y = client.top; y < client.bottom; ++y)
      for (int x = client.left; x < client.right; ++x)
        inside_.push_back(background.pixels[static_cast<size_t>(y) * background.width + x] != RGB(255, 0, 255));
  }
  std::vector<COLORREF> In(const Screenshot& shot) const {
    std::vector<COLORREF> pixels;
    size_t i = 0;
    for (int y = screen_.top; y < screen_.bottom; ++y)
      for (int x = screen_.left; x < screen_.right; ++x, ++i) pixels.push_back(inside_[i] ? shot.At(x, y) : 0);
    return pixels;
  }
  // A face drawn at this place, as it shows.
  std::vector<COLORREF> Shown(const Background& face) const {
    std::vector<COLORREF> pixels = face.pixels;
    if (pixels.size() != inside_.size()) return {};
    for (size_t i = 0; i < pixels.size(); ++i)
      if (!inside_[i]) pixels[i] = 0;
    return pixels;
  }
  POINT Centre() const { return {(screen_.left + screen_.right) / 2, (screen_.top + screen_.bottom) / 2}; }

private:
  RECT screen_{};
  std::vector<bool> inside_;
};

// Which of two looks `now` is nearer to, pixel by pixel where the two differ clearly: true for
// `second`. (The language box blends its partly transparent face over what it finds, and when
// it paints before its parent has painted beneath it, its face blends over its last one: a
// shade or two off, while its faces differ by many.)
bool NearerToSecond(const std::vector<COLORREF>& now, const std::vector<COLORREF>& first,
                    const std::vector<COLORREF>& second) {
  auto distance = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
  };
  int votes = 0;
  for (size_t i = 0; i < now.size() && i < first.size() && i < second.size(); ++i) {
    if (distance(first[i], second[i]) < 12) continue;
    votes += distance(now[i], second[i]) < distance(now[i], first[i]) ? 1 : -1;
  }
  return votes > 0;
}

// The main window's controls as the player sees them: each button's face (its bitmaps) and the
// language box's two looks, taken from the screen with the mouse off it and over it.
class SeenControls {
public:
  explicit SeenControls(HWND main) : combo_(main, kd::skin::kLanguageCombo, LoadSkinBitmap(IDB_BG)) {
    const Background background = LoadSkinBitmap(IDB_BG);
    for (const kd::skin::ButtonLayout& b : kd::skin::kButtons) {
      const Place place(main, RectInParent(GetDlgItem(main, b.id)), background);
      buttons_.push_back({b.id, place, place.Shown(LoadSkinBitmap(b.normal)), place.Shown(LoadSkinBitmap(b.hover))});
    }
  }

  // The language box without the mouse and with the mouse over it (its hover face). False when
  // the two do not differ.
  bool TakeComboLooks() {
    comboPlain_ = SettledLook(combo_, Corner(), {});
    comboHover_ = SettledLook(combo_, combo_.Centre(), comboPlain_);
    return !comboHover_.empty() && MouseMove(Corner());
  }

  // Every control shows its plain face but `cued` (0: none), which shows its hover face. Waits a
  // while for the window to paint, then tells which controls look otherwise.
  ::testing::AssertionResult ShowCueOn(int cued) const {
    std::string wrong;
    for (int attempt = 0; attempt < 40; ++attempt) {
      if (attempt) Sleep(25);
      const Screenshot shot = TakeScreenshot();
      wrong.clear();
      for (const Button& b : buttons_)
        if (b.place.In(shot) != (b.id == cued ? b.hover : b.normal)) wrong += " " + std::to_string(b.id);
      if (NearerToSecond(combo_.In(shot), comboPlain_, comboHover_) != (cued == IDC_LANGUAGE))
        wrong += " " + std::to_string(IDC_LANGUAGE);
      if (wrong.empty()) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the cue belongs on " << cued << "; other looks on" << wrong;
  }

private:
  struct Button {
    int id;
    Place place;
    std::vector<COLORREF> normal, hover;
  };

  // What `place` shows once the mouse is at `mouse`, unlike `before`, and the same in two shots
  // in a row (a control repaints over a fresh background after its parent).
  static std::vector<COLORREF> SettledLook(const Place& place, POINT mouse, const std::vector<COLORREF>& before) {
    EXPECT_TRUE(MouseMove(mouse));
    std::vector<COLORREF> last;
    for (int attempt = 0; attempt < 80; ++attempt) {
      if (attempt) Sleep(25);
      std::vector<COLORREF> now = place.In(TakeScreenshot());
      if (now != before && now == last) return now;
      last = std::move(now);
    }
    return {};
  }

  Place combo_;
  std::vector<Button> buttons_;
  std::vector<COLORREF> comboPlain_, comboHover_;
};

enum class Outcome {
  kGameStarts,    // the game starts with its whole command line and the launcher ends
  kExitQuestion,  // the exit question shows; No keeps the window
  kNothing,       // the window stays, nothing shows, nothing starts
};

struct KeyCase {
  const char* name;
  int control;       // the control given the focus
  const char* keys;  // as xdotool names them
  bool maintenance;
  Outcome outcome;
};

class KeyboardOnMainWindow : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    install_.Write("Language\\UserLanguage.cfg", "[Config]\r\nLanguageCode=ENG\r\n");
  }

  // One launcher: the focus given to the case's control, its keys pressed, and what follows.
  void Press(const KeyCase& c) {
    service_->SetScenario(c.maintenance ? kMaintenance : "");
    PrepareGame(install_, 300);
    auto launcher = Start();
    HWND main = launcher->WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(TabTo(main, GetDlgItem(main, c.control)));
    const std::vector<HWND> known = launcher->Windows();
    ASSERT_TRUE(Key(c.keys));

    switch (c.outcome) {
      case Outcome::kGameStarts:
        EXPECT_TRUE(launcher->WaitForExit(5000));
        EXPECT_EQ(WaitForGameStart(install_)["cmdline"], "Engine_BE.exe --lc=EN ");
        break;
      case Outcome::kExitQuestion: {
        HWND box = launcher->WaitForNewWindow(known, 5000, IsMessageBox);
        ASSERT_NE(box, nullptr) << "no exit question";
        EXPECT_EQ(ReadBox(box).text, "Do you want to quit Kardune?");
        ASSERT_TRUE(Click(CentreOf(GetDlgItem(box, IDNO))));
        EXPECT_FALSE(launcher->WaitForExit(1000));
        EXPECT_TRUE(Responds(main));
        EXPECT_TRUE(ReadStandinRecords(install_.File(kGameLog)).empty());
        break;
      }
      case Outcome::kNothing:
        // A game starts and the window ends within milliseconds of a key that acts.
        EXPECT_FALSE(launcher->WaitForExit(1500));
        EXPECT_EQ(launcher->WaitForNewWindow(known, 200), nullptr);
        EXPECT_TRUE(Responds(main));
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_TRUE(ReadStandinRecords(install_.File(kGameLog)).empty());
        break;
    }
  }
};

TEST_F(KeyboardOnMainWindow, EnterAndSpaceClickTheFocusedButtonAndEnterElsewhereDoesNothing) {
  const KeyCase cases[] = {
      {"Enter on Game Start", IDC_GAMESTART, "Return", false, Outcome::kGameStarts},
      {"Space on Game Start", IDC_GAMESTART, "space", false, Outcome::kGameStarts},
      {"Enter on Game Start under maintenance", IDC_GAMESTART, "Return", true, Outcome::kNothing},
      {"Enter on Exit", IDC_EXIT, "Return", false, Outcome::kExitQuestion},
      {"Space on Exit", IDC_EXIT, "space", false, Outcome::kExitQuestion},
      {"Enter on the language box", IDC_LANGUAGE, "Return", false, Outcome::kNothing},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c);
    EndGames(install_);
  }
}

TEST_F(KeyboardOnMainWindow, TabGoesRoundTheControlsBothWaysAndTheFocusShowsOnlyOnceAKeyMovedIt) {
  RecordingUrlHandler handler;
  ASSERT_TRUE(handler.Installed());
  ASSERT_TRUE(MouseMove(Corner()));
  auto launcher = Start();
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  // The order holds with the banner's host in the window, which comes after the first frame.
  const ULONGLONG bannerDeadline = GetTickCount64() + 5000;
  while (!GetDlgItem(main, IDC_BANNER) && GetTickCount64() < bannerDeadline) Sleep(10);
  ASSERT_NE(GetDlgItem(main, IDC_BANNER), nullptr);
  ASSERT_TRUE(WaitForFocus(main, GetDlgItem(main, IDC_HOMEPAGE), 2000));

  SeenControls seen(main);
  ASSERT_TRUE(seen.TakeComboLooks());
  // Before any key the focus on Homepage does not show; nor after a click moved it to Register.
  EXPECT_TRUE(seen.ShowCueOn(0));
  const size_t opened = handler.Opened().size();
  ASSERT_TRUE(Click(CentreOf(GetDlgItem(main, IDC_REGISTER))));
  EXPECT_EQ(handler.WaitForMore(opened, 10000).size(), opened + 1);
  ASSERT_TRUE(MouseMove(Corner()));
  ASSERT_TRUE(WaitForFocus(main, GetDlgItem(main, IDC_REGISTER), 2000));
  EXPECT_TRUE(seen.ShowCueOn(0));

  // Tab moves the focus on and shows it; from then on the cue follows the focus, round and back.
  struct Step {
    const char* keys;
    int focus;
  } const steps[] = {
      {"Tab", IDC_LANGUAGE}, {"Tab", IDC_GAMESTART}, {"Tab", IDC_EXIT}, {"Tab", IDC_HOMEPAGE}, {"Tab", IDC_REGISTER},
      {"shift+Tab", IDC_HOMEPAGE}, {"shift+Tab", IDC_EXIT}, {"shift+Tab", IDC_GAMESTART},
      {"shift+Tab", IDC_LANGUAGE}, {"shift+Tab", IDC_REGISTER},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.keys << " to " << step.focus);
    ASSERT_TRUE(Key(step.keys));
    EXPECT_TRUE(WaitForFocus(main, GetDlgItem(main, step.focus), 2000)) << "focus on " << GetDlgCtrlID(FocusOf(main));
    EXPECT_TRUE(seen.ShowCueOn(step.focus));
  }
  EXPECT_EQ(SelectedLanguageIndex(main), 0);  // passing through the language box changes nothing
  EXPECT_TRUE(launcher->Running());
}

// What another process reads of the language box. A length: WM_GETTEXTLENGTH (`item` -1) or
// CB_GETLBTEXTLEN; -2 when the message failed.
LRESULT LengthOf(HWND combo, int item, bool wide) {
  const UINT msg = item < 0 ? WM_GETTEXTLENGTH : CB_GETLBTEXTLEN;
  const WPARAM wp = item < 0 ? 0 : static_cast<WPARAM>(item);
  DWORD_PTR result = 0;
  const bool sent = wide ? SendMessageTimeoutW(combo, msg, wp, 0, SMTO_ABORTIFHUNG, 2000, &result)
                         : SendMessageTimeoutA(combo, msg, wp, 0, SMTO_ABORTIFHUNG, 2000, &result);
  return sent ? static_cast<LRESULT>(result) : -2;
}

// A text: WM_GETTEXT (`item` -1) or CB_GETLBTEXT, in a buffer as long as its length promises
// and a terminator, as a careful caller makes it ("(failed)" when a message failed). Item texts
// are asked in UTF-16 only: Wine's own conversion for an ANSI caller in another process passes
// the UTF-16 reply through unconverted, for any combo box with strings.
std::string TextOf(HWND combo, int item, bool wide) {
  const LRESULT length = LengthOf(combo, item, wide);
  if (length < 0 || length > 64) return "(failed)";
  const UINT msg = item < 0 ? WM_GETTEXT : CB_GETLBTEXT;
  const WPARAM wp = item < 0 ? static_cast<WPARAM>(length + 1) : static_cast<WPARAM>(item);
  DWORD_PTR result = 0;
  std::string text;
  if (wide) {
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    if (!SendMessageTimeoutW(combo, msg, wp, reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, 2000, &result))
      return "(failed)";
    for (wchar_t c : buffer.substr(0, buffer.find(L'\0'))) text += c < 0x80 ? static_cast<char>(c) : '?';
  } else {
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    if (!SendMessageTimeoutA(combo, msg, wp, reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, 2000, &result))
      return "(failed)";
    text = buffer.substr(0, buffer.find('\0'));
  }
  return text;
}

TEST_F(KeyboardOnMainWindow, TheLanguageBoxTellsOtherProcessesTheCodesItShows) {
  auto launcher = Start();
  HWND main = launcher->WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  HWND combo = GetDlgItem(main, IDC_LANGUAGE);
  // The installation's list: ENG DEU TUR ITA POL; ENG saved.
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "UTF-16" : "ANSI");
    EXPECT_EQ(LengthOf(combo, -1, wide), 3);
    EXPECT_EQ(TextOf(combo, -1, wide), "ENG");
    EXPECT_EQ(LengthOf(combo, 1, wide), 3);
    EXPECT_EQ(LengthOf(combo, 5, wide), CB_ERR);
  }
  EXPECT_EQ(TextOf(combo, 1, true), "DEU");
  EXPECT_EQ(TextOf(combo, 4, true), "POL");
  ASSERT_TRUE(PickLanguageWithMouse(*launcher, main, 2));
  EXPECT_EQ(TextOf(combo, -1, true), "TUR");
  EXPECT_EQ(TextOf(combo, -1, false), "TUR");
}

}  // namespace
}  // namespace kdtest

// Enter and Space from the X keyboard on the real main window: a focused button acts exactly as
// if it were clicked, and Enter anywhere else does nothing; the window never ends on Enter alone.
#include <windows.h>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "Xdotool.h"
#include "res/resource.h"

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

// Tab moves the focus round the buttons until `button` has it. The launcher opens in front, and
// the window manager gives it the keyboard. (A click on the background would not do: it starts
// a move of the window, and the keys then do not reach the window.)
bool TabTo(HWND main, HWND button) {
  for (int press = 0; press < 8; ++press) {
    if (WaitForFocus(main, button, 300)) return true;
    if (!Key("Tab")) return false;
  }
  return WaitForFocus(main, button, 300);
}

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
    HWND control = GetDlgItem(main, c.control);
    if (c.control == IDC_LANGUAGE) {
      // The language box is no tab stop: picking the selected language again with the mouse
      // leaves the focus on it, its list closed.
      ASSERT_TRUE(PickLanguageWithMouse(*launcher, main, 0));
      ASSERT_TRUE(WaitForFocus(main, control, 2000));
    } else {
      ASSERT_TRUE(TabTo(main, control));
    }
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

}  // namespace
}  // namespace kdtest

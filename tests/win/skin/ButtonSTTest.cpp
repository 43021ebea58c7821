/*
 * Tests CButtonST, the skinned owner-draw button, by comparing pixel blocks. Each test puts a
 * button into a SkinHost window, gives it face bitmaps and places it at (kX, kY). FacePixels gives
 * the expected image of a face resource, Painted has the button draw itself on a fresh surface,
 * and OnScreen reads back what the host window actually shows. The tests cover the chosen face per
 * state, the greyed disabled face, sizing from the hover face, failed loads, and the link target a
 * click opens.
 */
#include "ui/skin/win/ButtonST.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DrawingSurface.h"
#include "SkinHost.h"
#include "res/resource.h"

namespace kd {
namespace {

// Every surface starts with this colour, so pixels the button leaves untouched compare equal to an
// empty surface.
constexpr COLORREF kBackground = RGB(20, 23, 31);
// Only the kW x kH block at (kX, kY) is compared, so a larger face is cropped to it.
constexpr int kX = 20, kY = 30, kW = 95, kH = 20;
constexpr int kHostW = 200, kHostH = 80;

// The pixels of a bitmap resource as they would be copied opaque at (kX, kY).
std::vector<std::uint32_t> FacePixels(int id) {
  // The face bitmaps are taken from the test executable's own resources.
  ScopedBitmap face(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
  kdtest::DrawingSurface cap(kHostW, kHostH, kBackground);
  ScopedCreateDC mem(CreateCompatibleDC(cap.Dc()));
  ScopedSelectObject select(mem.Get(), face.Get());
  // SRCCOPY copies the bitmap opaque, which is the form the expected pixels take.
  BitBlt(cap.Dc(), kX, kY, kW, kH, mem.Get(), 0, 0, SRCCOPY);
  return cap.Block(kX, kY, kW, kH);
}

std::vector<std::uint32_t> Painted(CButtonST& button) {
  kdtest::DrawingSurface cap(kHostW, kHostH, kBackground);
  button.PaintOnParent(cap.Dc());
  return cap.Block(kX, kY, kW, kH);
}

// What the host window shows on screen under the button.
std::vector<std::uint32_t> OnScreen(HWND host) {
  // Pending paint messages are handled first, and UpdateWindow paints any region still invalid, so
  // the read-back sees the final state.
  kdtest::SkinHost::Pump();
  UpdateWindow(host);
  // The copy overwrites the whole surface, so this fill never shows in the result.
  kdtest::DrawingSurface cap(kHostW, kHostH, RGB(1, 2, 3));
  ScopedGetDC dc(host);
  BitBlt(cap.Dc(), 0, 0, kHostW, kHostH, dc.Get(), 0, 0, SRCCOPY);
  return cap.Block(kX, kY, kW, kH);
}

enum class Action { kNone, kHover, kHoverThenLeave, kPress, kFocus, kFocusWithCues, kFocusWithCuesThenAway };

TEST(CButtonST, TheFaceFollowsTheState) {
  struct Case {
    const char* name;
    int pressedId;
    Action action;
    int expectedFace;
  } cases[] = {
      {"normal", IDB_BTN_HOME_PRESSED, Action::kNone, IDB_BTN_HOME_NORMAL},
      {"mouse over", IDB_BTN_HOME_PRESSED, Action::kHover, IDB_BTN_HOME_HOVER},
      {"mouse gone again", IDB_BTN_HOME_PRESSED, Action::kHoverThenLeave, IDB_BTN_HOME_NORMAL},
      {"pressed", IDB_BTN_HOME_PRESSED, Action::kPress, IDB_BTN_HOME_PRESSED},
      {"pressed without a pressed face", CButtonST::kNoBitmap, Action::kPress, IDB_BTN_HOME_HOVER},
      // Focus shows only once the window shows its focus cues: a click focuses a button too.
      {"focused, cues hidden", IDB_BTN_HOME_PRESSED, Action::kFocus, IDB_BTN_HOME_NORMAL},
      {"focused, cues shown", IDB_BTN_HOME_PRESSED, Action::kFocusWithCues, IDB_BTN_HOME_HOVER},
      {"focus gone again", IDB_BTN_HOME_PRESSED, Action::kFocusWithCuesThenAway, IDB_BTN_HOME_NORMAL},
  };
  for (const Case& c : cases) {
    kdtest::SkinHost host(kHostW, kHostH, kBackground);
    CButtonST button;
    HWND hwnd = host.AddButton(button, IDC_HOMEPAGE);
    // 0 means every face was loaded; a failed load returns 1 (see the test of a missing face).
    ASSERT_EQ(button.SetFaceBitmaps(IDB_BTN_HOME_NORMAL, IDB_BTN_HOME_HOVER, c.pressedId, CButtonST::kNoBitmap), 0);
    button.PlaceButton(kX, kY);
    // The first paint of the whole window, as a dialog gets after its initialisation.
    InvalidateRect(host.Hwnd(), nullptr, FALSE);
    kdtest::SkinHost::Pump();
    switch (c.action) {
      case Action::kNone:
        break;
      case Action::kHover:
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        break;
      case Action::kHoverThenLeave:
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
        break;
      case Action::kPress:
        // BM_SETSTATE TRUE puts the button in its pushed state without a click.
        SendMessageW(hwnd, BM_SETSTATE, TRUE, 0);
        break;
      case Action::kFocus:
        SetFocus(hwnd);
        break;
      case Action::kFocusWithCues:
      case Action::kFocusWithCuesThenAway:
        SetFocus(hwnd);
        // The focus change is painted before the cues are cleared, so the later paint reflects
        // only the cue change.
        kdtest::SkinHost::Pump();
        UpdateWindow(host.Hwnd());
        SendMessageW(hwnd, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        // Moving focus to the host afterwards must bring back the normal face.
        if (c.action == Action::kFocusWithCuesThenAway) SetFocus(host.Hwnd());
        break;
    }
    kdtest::SkinHost::Pump();
    UpdateWindow(hwnd);
    const auto expected = FacePixels(c.expectedFace);
    // Both paths must agree: painting onto a given DC and what the window shows on screen.
    EXPECT_EQ(Painted(button), expected) << c.name;
    EXPECT_EQ(OnScreen(host.Hwnd()), expected) << c.name << " (on screen)";
  }
}

TEST(CButtonST, ADisabledButtonWithoutADisabledFaceShowsItsHoverFaceGreyed) {
  kdtest::SkinHost host(kHostW, kHostH, kBackground);
  CButtonST button;
  HWND hwnd = host.AddButton(button, IDC_GAMESTART);
  ASSERT_EQ(button.SetFaceBitmaps(IDB_BTN_HOME_NORMAL, IDB_BTN_HOME_HOVER, IDB_BTN_HOME_PRESSED, -1), 0);
  button.PlaceButton(kX, kY);
  EnableWindow(hwnd, FALSE);
  // With -1 as the disabled face, the hover slot is chosen for a disabled button.
  EXPECT_EQ(button.CurrentFace(), (ButtonFaceChoice{kSlotHover, true, false}));
  const auto greyed = Painted(button);
  // A surface nobody drew on, used to show that something was drawn.
  const auto untouched = kdtest::DrawingSurface(kHostW, kHostH, kBackground).Block(kX, kY, kW, kH);
  EXPECT_NE(greyed, untouched);  // something is drawn
  EXPECT_NE(greyed, FacePixels(IDB_BTN_HOME_HOVER));
  EXPECT_NE(greyed, FacePixels(IDB_BTN_HOME_NORMAL));
  EnableWindow(hwnd, TRUE);
  // Enabling again returns to the plain normal face, with no grey left over.
  EXPECT_EQ(Painted(button), FacePixels(IDB_BTN_HOME_NORMAL));
}

TEST(CButtonST, PlaceButtonTakesTheHoverFaceSize) {
  kdtest::SkinHost host(kHostW, kHostH, kBackground);
  CButtonST button;
  HWND hwnd = host.AddButton(button, IDC_EXIT);
  // AddButton leaves the button owner-drawn, so its faces replace the system look.
  EXPECT_NE(GetWindowLongW(hwnd, GWL_STYLE) & BS_OWNERDRAW, 0);
  ASSERT_EQ(button.SetFaceBitmaps(IDB_BTN_EXIT_NORMAL, IDB_BTN_EXIT_HOVER, IDB_BTN_EXIT_HOVER, CButtonST::kNoBitmap), 0);
  button.PlaceButton(kX, kY);
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, host.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, kX);
  EXPECT_EQ(r.top, kY);
  // 72 x 17 is the size of the hover face, which PlaceButton applies to the window.
  EXPECT_EQ(r.right - r.left, 72);
  EXPECT_EQ(r.bottom - r.top, 17);
}

TEST(CButtonST, AFaceThatCannotBeLoadedClearsEveryFace) {
  kdtest::SkinHost host(kHostW, kHostH, kBackground);
  CButtonST button;
  host.AddButton(button, IDC_REGISTER);
  // Id 999 names no bitmap, so the call returns 1 and keeps no face. Painting then leaves the
  // whole surface at the background.
  ASSERT_EQ(button.SetFaceBitmaps(IDB_BTN_REGISTER_NORMAL, IDB_BTN_REGISTER_HOVER, 999, CButtonST::kNoBitmap), 1);
  button.PlaceButton(kX, kY);
  kdtest::DrawingSurface cap(kHostW, kHostH, kBackground);
  button.PaintOnParent(cap.Dc());
  EXPECT_EQ(cap.Block(0, 0, kHostW, kHostH), kdtest::DrawingSurface(kHostW, kHostH, kBackground).Block(0, 0, kHostW, kHostH));
}

// SetLinkOpener takes a plain function, so the calls are recorded in a global rather than a
// capture.
std::vector<std::string> g_opened;
void RecordOpen(const char* target) { g_opened.emplace_back(target); }

TEST(CButtonST, AClickOpensTheLinkTargetOnlyWhenThereIsOne) {
  kdtest::SkinHost host(kHostW, kHostH, kBackground);
  CButtonST button;
  HWND hwnd = host.AddButton(button, IDC_HOMEPAGE);
  ASSERT_EQ(button.SetFaceBitmaps(IDB_BTN_HOME_NORMAL, IDB_BTN_HOME_HOVER, IDB_BTN_HOME_PRESSED, -1), 0);
  button.PlaceButton(kX, kY);
  button.SetLinkOpener(RecordOpen);
  // The global outlives each test, so it is emptied before use.
  g_opened.clear();

  SendMessageW(hwnd, BM_CLICK, 0, 0);
  EXPECT_TRUE(g_opened.empty());
  // BN_CLICKED still reaches the parent, whether or not a link target is set.
  ASSERT_EQ(host.commands.size(), 1u);  // the parent still sees the click
  EXPECT_EQ(host.commands[0], std::make_pair(IDC_HOMEPAGE, static_cast<int>(BN_CLICKED)));

  button.SetLinkTarget("http://127.0.0.1/account/ENG");
  SendMessageW(hwnd, BM_CLICK, 0, 0);
  EXPECT_EQ(g_opened, std::vector<std::string>{"http://127.0.0.1/account/ENG"});

  // Passing nullptr clears the target, so the third click opens nothing and the count stays 1.
  button.SetLinkTarget(nullptr);
  SendMessageW(hwnd, BM_CLICK, 0, 0);
  EXPECT_EQ(g_opened.size(), 1u);
}

TEST(CButtonST, TheLinkTargetKeepsAtMost260Characters) {
  CButtonST button;
  const std::string longText(300, 'a');
  button.SetLinkTarget(longText.c_str());
  // A 300-character target is cut to its first 260 characters.
  EXPECT_EQ(std::string(button.GetLinkTarget()), longText.substr(0, 260));
  button.SetLinkTarget("short");
  EXPECT_STREQ(button.GetLinkTarget(), "short");
}

}  // namespace
}  // namespace kd

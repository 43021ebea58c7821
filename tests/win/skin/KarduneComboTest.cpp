/*
 * Tests CKarduneCombo, a skinned combo box hosted in a SkinHost. Its closed face is drawn from
 * image 0 (normal), 1 (hover) or 2 (dropped), and list items use images 3 (selected) and 4 (item),
 * all loaded through LoadPngResource. The tests check the chosen face index by sampling one
 * painted pixel, text queries answered from stored codes cut to three characters, item order,
 * owner-drawn list items, and the dropped list's colours. Each test gets a fresh host and combo
 * from the fixture.
 */
#include "ui/skin/win/KarduneCombo.h"
#include "ui/win/PngResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "support/DrawingSurface.h"
#include "SkinHost.h"
#include "res/resource.h"
#include "ui/AlphaBlend.h"

namespace kd {
namespace {

constexpr COLORREF kBackground = RGB(20, 23, 31);

class ComboTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The combo is 117 wide, the same width as the surface PaintedFace prints the face onto.
    hwnd_ = host_.AddCombo(combo_, IDC_LANGUAGE, 20, 20, 117, 200);
    // The order the main window uses.
    combo_.SetFaceImage(3, IDB_LIST_SELECTED);
    combo_.SetFaceImage(4, IDB_LIST_ITEM);
    combo_.SetFaceImage(0, IDB_COMBO_NORMAL);
    combo_.SetFaceImage(1, IDB_COMBO_HOVER);
    combo_.SetFaceImage(2, IDB_COMBO_DROPPED);
  }

  // The w x h block at (x, y) of the face as the control paints it over the background.
  std::vector<std::uint32_t> PaintedFace(int x, int y, int w, int h) {
    kdtest::DrawingSurface cap(117, 24, kBackground);
    // WM_PRINTCLIENT has the control paint its client area into the given DC, so no screen
    // read-back is needed.
    SendMessageW(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(cap.Dc()), PRF_CLIENT);
    return cap.Block(x, y, w, h);
  }

  // Whether the painted pixel (60, 2), above the text, is face image `index` over the background.
  ::testing::AssertionResult ShowsFace(int index) {
    // The stored pixel packs B, G, R, A from the low byte up. For example, 0x80FF0000 gives b=0,
    // g=0, r=255, a=0x80, which is then blended over the opaque background.
    const std::uint32_t src = combo_.FaceImage(index).GetStoredPixel(60, 2);
    const Bgra expected = BlendOver(Bgra{GetBValue(kBackground), GetGValue(kBackground), GetRValue(kBackground), 255},
                                    Bgra{static_cast<std::uint8_t>(src), static_cast<std::uint8_t>(src >> 8),
                                         static_cast<std::uint8_t>(src >> 16), static_cast<std::uint8_t>(src >> 24)});
    const std::uint32_t got = PaintedFace(60, 2, 1, 1)[0];
    // The painted pixel is 0x00RRGGBB. A difference of 1 per channel is allowed for rounding in
    // the blend.
    const int dr = static_cast<int>((got >> 16) & 0xFF) - expected.r;
    const int dg = static_cast<int>((got >> 8) & 0xFF) - expected.g;
    const int db = static_cast<int>(got & 0xFF) - expected.b;
    if (std::abs(dr) <= 1 && std::abs(dg) <= 1 && std::abs(db) <= 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << std::hex << got << " is not face " << index;
  }

  kdtest::SkinHost host_{200, 260, kBackground};
  CKarduneCombo combo_{LoadPngResource};
  HWND hwnd_ = nullptr;
};

TEST_F(ComboTest, TheFaceShowsDroppedThenHoverThenNormal) {
  for (const char* code : {"ENG", "DEU"}) combo_.AddItem(code);
  ASSERT_FALSE(combo_.FaceImage(0).IsNull());
  // With no hover, focus or dropdown, the normal face is chosen.
  EXPECT_EQ(combo_.CurrentFaceIndex(), 0);
  EXPECT_TRUE(ShowsFace(0));

  SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(combo_.CurrentFaceIndex(), 1);
  EXPECT_TRUE(ShowsFace(1));

  SendMessageW(hwnd_, CB_SHOWDROPDOWN, TRUE, 0);
  // Pumping lets the dropdown's notifications arrive before the face index is read.
  kdtest::SkinHost::Pump();
  EXPECT_EQ(combo_.CurrentFaceIndex(), 2);  // dropped wins over hover
  EXPECT_TRUE(ShowsFace(2));

  SendMessageW(hwnd_, CB_SHOWDROPDOWN, FALSE, 0);
  kdtest::SkinHost::Pump();
  EXPECT_EQ(combo_.CurrentFaceIndex(), 1);
  SendMessageW(hwnd_, WM_MOUSELEAVE, 0, 0);
  // Leaving with the list closed returns to the normal face.
  EXPECT_EQ(combo_.CurrentFaceIndex(), 0);
  EXPECT_TRUE(ShowsFace(0));
}

TEST_F(ComboTest, TheFocusedBoxShowsItsHoverFaceOnceFocusCuesAreShown) {
  combo_.AddItem("ENG");
  SetFocus(hwnd_);
  ASSERT_EQ(GetFocus(), hwnd_);
  // A programmatic SetFocus leaves focus cues hidden, so the face stays normal.
  EXPECT_NE(SendMessageW(hwnd_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
  EXPECT_TRUE(ShowsFace(0));  // focused by a click, say: no cue

  // Clearing UISF_HIDEFOCUS shows cues, and the focused box then shows its hover face.
  SendMessageW(hwnd_, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  EXPECT_EQ(SendMessageW(hwnd_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
  EXPECT_TRUE(ShowsFace(1));
  SendMessageW(hwnd_, CB_SHOWDROPDOWN, TRUE, 0);
  kdtest::SkinHost::Pump();
  EXPECT_TRUE(ShowsFace(2));  // the dropped list wins
  SendMessageW(hwnd_, CB_SHOWDROPDOWN, FALSE, 0);
  kdtest::SkinHost::Pump();

  // Moving focus away brings back the normal face.
  SetFocus(host_.Hwnd());
  EXPECT_TRUE(ShowsFace(0));
}

// The control keeps no strings, yet text queries get the codes it shows, whichever character
// set the caller uses, and never more than the caller's buffer takes.
TEST_F(ComboTest, TextQueriesGetTheShownCodes) {
  for (const char* code : {"ENG", "DEUTSCH"}) combo_.AddItem(code);
  combo_.SetShownText("ENGLISH");
  // Both buffers are refilled with 'x' so that any write past the expected terminator shows up.
  wchar_t wide[8];
  char narrow[8];
  auto clear = [&] {
    std::fill(std::begin(wide), std::end(wide), L'x');
    std::fill(std::begin(narrow), std::end(narrow), 'x');
  };

  clear();
  // The reported length is 3, although the shown text is "ENGLISH": only three characters are
  // reported.
  EXPECT_EQ(SendMessageW(hwnd_, WM_GETTEXTLENGTH, 0, 0), 3);
  EXPECT_EQ(SendMessageA(hwnd_, WM_GETTEXTLENGTH, 0, 0), 3);
  EXPECT_EQ(SendMessageW(hwnd_, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(wide)), 3);
  EXPECT_STREQ(wide, L"ENG");
  EXPECT_EQ(SendMessageA(hwnd_, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(narrow)), 3);
  EXPECT_STREQ(narrow, "ENG");
  clear();
  // A 3-character buffer takes 2 characters plus the terminator, and wide[3] keeps its 'x'.
  EXPECT_EQ(SendMessageW(hwnd_, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(wide)), 2);  // cut to fit
  EXPECT_STREQ(wide, L"EN");
  EXPECT_EQ(wide[3], L'x');
  EXPECT_EQ(SendMessageW(hwnd_, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(wide)), 0);
  // wide[0] still holds the 'E' left by the previous call.
  EXPECT_EQ(wide[0], L'E');  // no room: nothing written

  // An item's buffer holds CB_GETLBTEXTLEN + 1 characters; nothing beyond is touched.
  clear();
  // Item 1 was added as "DEUTSCH", but its length is reported as 3.
  EXPECT_EQ(SendMessageW(hwnd_, CB_GETLBTEXTLEN, 1, 0), 3);
  EXPECT_EQ(SendMessageA(hwnd_, CB_GETLBTEXTLEN, 1, 0), 3);
  EXPECT_EQ(SendMessageW(hwnd_, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(wide)), 3);
  EXPECT_STREQ(wide, L"DEU");
  // Three characters plus the terminator fill indices 0 to 3, so index 4 must stay 'x'.
  EXPECT_EQ(wide[4], L'x');
  EXPECT_EQ(SendMessageA(hwnd_, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(narrow)), 3);
  EXPECT_STREQ(narrow, "DEU");
  EXPECT_EQ(narrow[4], 'x');
  // Item 2 does not exist, and a null buffer is refused too: both give CB_ERR.
  EXPECT_EQ(SendMessageW(hwnd_, CB_GETLBTEXTLEN, 2, 0), CB_ERR);
  EXPECT_EQ(SendMessageW(hwnd_, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(wide)), CB_ERR);
  EXPECT_EQ(SendMessageW(hwnd_, CB_GETLBTEXT, 0, 0), CB_ERR);
}

TEST_F(ComboTest, ItemsKeepTheirOrderOfAdditionAndOutOfRangeIsNull) {
  const char* codes[] = {"TUR", "DEU", "ENG", "KOR"};  // not in sorted order
  for (const char* code : codes) combo_.AddItem(code);
  // A null code is ignored, so the count stays 4.
  combo_.AddItem(nullptr);
  ASSERT_EQ(combo_.GetItemCount(), 4);
  ASSERT_EQ(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(combo_.GetItem(i), codes[i]);
    // Control index i holds the i-th addition, although the control sorts.
    EXPECT_EQ(SendMessageW(hwnd_, CB_GETITEMDATA, static_cast<WPARAM>(i), 0), reinterpret_cast<LRESULT>(codes[i]));
  }
  EXPECT_EQ(combo_.GetItem(-1), nullptr);
  EXPECT_EQ(combo_.GetItem(4), nullptr);
}

TEST_F(ComboTest, TheFaceShowsAtMostThreeCharactersOfTheShownTextEvenWithoutItems) {
  // The text area is 105 x 16 at y = 4 of the face.
  auto textArea = [this] { return PaintedFace(0, 4, 105, 16); };
  combo_.SetShownText("");
  const auto empty = textArea();
  combo_.SetShownText("ENG");
  const auto eng = textArea();
  combo_.SetShownText("ENGLISH");
  const auto english = textArea();
  combo_.SetShownText("EN");
  const auto en = textArea();
  EXPECT_NE(eng, empty);
  // "ENGLISH" paints exactly like "ENG", so only three characters are drawn.
  EXPECT_EQ(english, eng);
  EXPECT_NE(en, eng);
  // A null text leaves the shown text unchanged.
  combo_.SetShownText(nullptr);
  EXPECT_EQ(combo_.GetShownText(), "EN");
}

TEST_F(ComboTest, ListItemsUseTheirImageByTheSelectionState) {
  combo_.AddItem("ENG");
  combo_.AddItem("DEUTSCH");
  // The whole 140 x 30 surface after drawing one item onto it.
  auto drawItem = [this](int id, UINT state) {
    // A blue fill makes undrawn pixels easy to tell from the dark item images.
    kdtest::DrawingSurface cap(140, 30, RGB(0, 0, 255));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = static_cast<UINT>(id);
    item.itemState = state;
    item.hwndItem = hwnd_;
    item.hDC = cap.Dc();
    item.rcItem = {5, 5, 122, 22};
    combo_.DrawItem(item);
    return cap.Block(0, 0, 140, 30);
  };
  // The block is row-major with a stride of 140.
  auto at = [](const std::vector<std::uint32_t>& block, int x, int y) { return block[static_cast<size_t>(y * 140 + x)]; };
  const auto untouched = kdtest::DrawingSurface(140, 30, RGB(0, 0, 255)).Block(0, 0, 140, 30);
  // Closed list: nothing drawn (the face is repainted instead).
  EXPECT_EQ(drawItem(0, ODS_SELECTED), untouched);

  SendMessageW(hwnd_, CB_SHOWDROPDOWN, TRUE, 0);
  kdtest::SkinHost::Pump();
  // Item id -1 (as UINT) and an id past the last item both draw nothing.
  EXPECT_EQ(drawItem(-1, 0), untouched);
  EXPECT_EQ(drawItem(7, 0), untouched);  // no such item
  // Pixel (100, 8) lies inside rcItem, away from the text.
  const std::uint32_t selected = at(drawItem(0, ODS_SELECTED), 100, 8);
  const std::uint32_t normal = at(drawItem(0, 0), 100, 8);
  // The red channel tells them apart: above 150 for the selected image, below 60 for the normal
  // one.
  EXPECT_GT((selected >> 16) & 0xFF, 150u);  // gold highlight
  EXPECT_LT((normal >> 16) & 0xFF, 60u);     // dark item
  // Only the first three characters of an item's text are drawn.
  combo_.AddItem("DEU");
  // "DEUTSCH" (item 1) and "DEU" (item 2) paint identically.
  EXPECT_EQ(drawItem(1, 0), drawItem(2, 0));
  SendMessageW(hwnd_, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboTest, TheDroppedListIsBlackWithDarkGreyTextBackground) {
  kdtest::DrawingSurface cap(4, 4, RGB(0, 0, 0));
  // WM_CTLCOLORLISTBOX returns the list's brush and sets the background colour on the given DC.
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(hwnd_, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(cap.Dc()), 0));
  ASSERT_NE(brush, nullptr);
  LOGBRUSH lb{};
  // GetObjectW returns the number of bytes it filled, which is the whole LOGBRUSH for a brush.
  ASSERT_EQ(GetObjectW(brush, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  EXPECT_EQ(lb.lbColor, RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(cap.Dc()), RGB(44, 44, 44));
}

}  // namespace
}  // namespace kd

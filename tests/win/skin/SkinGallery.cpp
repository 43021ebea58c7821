// Shows the main window's skin with live controls, for screenshots of every face state:
// the background with its outline, the language label, the selector and the four buttons.
// Not a test; scripts/art/shoot-skin.sh drives it with the mouse.
#include <windows.h>

#include "framework/Image.h"
#include "framework/ScopedGdiObject.h"
#include "framework/WindowSubclass.h"
#include "res/resource.h"
#include "ui/skin/win/ButtonST.h"
#include "ui/skin/win/KarduneCombo.h"
#include "ui/skin/win/RegionCreator.h"
#include "ui/win/PngResource.h"

namespace {

// Holds everything the window procedure needs; Paint and WinMain reach it through g_gallery.
struct Gallery {
  kd::ScopedBitmap background;
  kd::CImage label;
  kd::CButtonST buttons[4];
  kd::CKarduneCombo combo{kd::LoadPngResource};
  HWND hwnd = nullptr;
};
// Set in WinMain before the window exists, because Paint dereferences it without a check.
Gallery* g_gallery = nullptr;

// Composes the background, the label and the button faces in an off-screen bitmap, then copies it
// to the window in one blit.
void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  kd::ScopedCreateDC back(CreateCompatibleDC(dc));
  kd::ScopedCreateDC bg(CreateCompatibleDC(dc));
  kd::ScopedBitmap buffer(CreateCompatibleBitmap(dc, 727, 486));
  {
    kd::ScopedSelectObject selectBack(back.Get(), buffer.Get());
    kd::ScopedSelectObject selectBg(bg.Get(), g_gallery->background.Get());
    BitBlt(back.Get(), 0, 0, 727, 486, bg.Get(), 0, 0, SRCCOPY);
    // The label is alpha-blended at its 130 x 28 size into the space at (288, 451).
    g_gallery->label.AlphaBlend(back.Get(), 288, 451, 130, 28, 0, 0, 130, 28);
    for (auto& b : g_gallery->buttons) b.PaintOnParent(back.Get());
    BitBlt(dc, 0, 0, 727, 486, back.Get(), 0, 0, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
  // The combo box is invalidated after the parent has painted, so it redraws itself over the fresh
  // background.
  InvalidateRect(g_gallery->combo.GetSafeHwnd(), nullptr, TRUE);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  // Notifications that the skinned children handle for themselves are passed back to them before
  // anything below sees them.
  if (kd::ReflectToChild(hwnd, msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Erasing is skipped because Paint covers the whole client area, which would otherwise flash
      // the class background.
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDC_EXIT && HIWORD(wp) == BN_CLICKED) PostQuitMessage(0);
      return 0;
    case WM_LBUTTONDOWN:
      // Turning a client click into a caption click lets the captionless popup be dragged.
      PostMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, lp);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = L"KdSkinGallery";
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  RegisterClassW(&wc);
  // The gallery lives on WinMain's stack and outlives the message loop, which is as long as
  // g_gallery is used.
  Gallery gallery;
  g_gallery = &gallery;
  gallery.background.Reset(LoadBitmapW(instance, MAKEINTRESOURCEW(IDB_BG)));
  kd::LoadPngResource(IDB_LANGUAGE_SELECTION, gallery.label);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Kardune", WS_POPUP, 100, 100, 727, 486, nullptr, nullptr,
                              instance, nullptr);
  gallery.hwnd = hwnd;
  // The Exit button reuses its hover bitmap as its pressed face.
  const struct {
    int id, normal, hover, pressed, x, y;
  } buttons[] = {{IDC_EXIT, IDB_BTN_EXIT_NORMAL, IDB_BTN_EXIT_HOVER, IDB_BTN_EXIT_HOVER, 655, 0},
                 {IDC_GAMESTART, IDB_BTN_START_NORMAL, IDB_BTN_START_HOVER, IDB_BTN_START_PRESSED, 544, 447},
                 {IDC_HOMEPAGE, IDB_BTN_HOME_NORMAL, IDB_BTN_HOME_HOVER, IDB_BTN_HOME_PRESSED, 8, 456},
                 {IDC_REGISTER, IDB_BTN_REGISTER_NORMAL, IDB_BTN_REGISTER_HOVER, IDB_BTN_REGISTER_PRESSED, 108, 456}};
  for (int i = 0; i < 4; ++i) {
    const auto& b = buttons[i];
    // The children start at a placeholder size; PlaceButton then moves each one to its position.
    HWND child = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10, 10, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), instance, nullptr);
    gallery.buttons[i].Attach(child);
    gallery.buttons[i].SetFaceBitmaps(b.normal, b.hover, b.pressed, kd::CButtonST::kNoBitmap);
    gallery.buttons[i].PlaceButton(b.x, b.y);
  }
  HWND combo = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT, L"COMBOBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT,
                               419, 454, 117, 120, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LANGUAGE)),
                               instance, nullptr);
  gallery.combo.Attach(combo);
  // slots[i] is the combo face slot that receives images[i].
  const int slots[] = {3, 4, 0, 1, 2};
  const WORD images[] = {IDB_LIST_SELECTED, IDB_LIST_ITEM, IDB_COMBO_NORMAL, IDB_COMBO_HOVER, IDB_COMBO_DROPPED};
  for (int i = 0; i < 5; ++i) gallery.combo.SetFaceImage(slots[i], images[i]);
  for (const char* code : {"ENG", "DEU", "TUR", "KOR"}) gallery.combo.AddItem(code);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  gallery.combo.SetShownText("ENG");

  kd::ScopedRegion region = kd::CRegionCreator().CreateRegion(gallery.background.Get(), RGB(255, 0, 255), 0xF81F);
  // If SetWindowRgn fails, the region stays owned by the scoped object and is deleted at the end
  // of WinMain.
  if (region && SetWindowRgn(hwnd, region.Get(), TRUE)) (void)region.Take();  // the window owns it now
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);

  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on error, and either one ends the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DestroyWindow(hwnd);
  return 0;
}

/*
 * Runs a top-level popup that tests attach skinned buttons and combo boxes to. The window finds
 * its SkinHost through the pointer passed at creation and kept in the window's user data. It hands
 * child notifications back through ReflectToChild and records every WM_COMMAND it receives in
 * commands. When painting, it fills the background, lets each added button paint its face on the
 * parent, and invalidates each combo. Pump drains the thread's queue so that tests can act and
 * then observe results synchronously.
 */
#include "SkinHost.h"

#include "framework/ScopedGdiObject.h"
#include "framework/WindowSubclass.h"

namespace kdtest {
namespace {
constexpr const wchar_t* kClass = L"KdSkinHost";
}

SkinHost::SkinHost(int width, int height, COLORREF background)
    : background_(background), width_(width), height_(height) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  RegisterClassW(&wc);  // a second registration fails harmlessly
  // Passing this as the creation parameter is how Proc can attach the window to this object during
  // creation.
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kClass, L"Skin host", WS_POPUP | WS_VISIBLE, 40, 40, width, height, nullptr,
                          nullptr, wc.hInstance, this);
  // Pump lets creation and the first paint finish before the constructor returns.
  Pump();
}

SkinHost::~SkinHost() {
  if (hwnd_) DestroyWindow(hwnd_);
  // Pump handles the messages that the destruction queued.
  Pump();
}

HWND SkinHost::AddButton(kd::CButtonST& button, int id) {
  HWND child = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10,
                               hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                               nullptr);
  button.Attach(child);
  // Only a pointer is kept, so each button must outlive the host, which paints it on every
  // WM_PAINT.
  buttons_.push_back(&button);
  return child;
}

HWND SkinHost::AddCombo(kd::CKarduneCombo& combo, int id, int x, int y, int w, int h) {
  HWND child = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT, L"COMBOBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT,
                               x, y, w, h, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  combo.Attach(child);
  combos_.push_back(child);
  return child;
}

void SkinHost::Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void SkinHost::Paint(HDC dc) {
  kd::ScopedBrush brush(CreateSolidBrush(background_));
  RECT all{0, 0, width_, height_};
  FillRect(dc, &all, brush.Get());
  for (kd::CButtonST* b : buttons_) b->PaintOnParent(dc);
  // Combos are invalidated rather than painted, so they repaint themselves over the filled
  // background.
  for (HWND c : combos_) InvalidateRect(c, nullptr, TRUE);
}

LRESULT CALLBACK SkinHost::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCCREATE is where the creation parameter is stored; messages before it see a null self and
  // go to DefWindowProcW.
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  }
  auto* self = reinterpret_cast<SkinHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  LRESULT result = 0;
  if (kd::ReflectToChild(hwnd, msg, wp, lp, result)) return result;
  // Each command is recorded and then still falls through to DefWindowProcW.
  if (self && msg == WM_COMMAND) self->commands.emplace_back(LOWORD(wp), HIWORD(wp));
  if (self && msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    self->Paint(dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  // The background is painted whole in Paint, so erasing is skipped.
  if (msg == WM_ERASEBKGND) return TRUE;
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace kdtest

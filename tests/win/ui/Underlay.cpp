/*
 * The constructor starts a thread that registers the window class and creates a screen-sized popup
 * painted kUnderlayColour. That thread then runs the popup's message loop. The constructor spins
 * until the thread sets ready_. Left clicks are stored under mutex_ as screen points; Clicks
 * copies them and WaitForClick polls that copy. The destructor posts WM_CLOSE, so WM_DESTROY's
 * quit message ends the loop before the join.
 */
#include "Underlay.h"

namespace kdtest {

// thread_ is declared last, so the other members are initialised before Run starts.
Underlay::Underlay() : thread_([this] { Run(); }) {
  while (!ready_) Sleep(5);
}

Underlay::~Underlay() {
  // Posted rather than sent, because the window belongs to the underlay's own thread.
  if (hwnd_) PostMessageA(hwnd_, WM_CLOSE, 0, 0);
  thread_.join();
}

std::vector<POINT> Underlay::Clicks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clicks_;
}

bool Underlay::WaitForClick(DWORD timeoutMs) const {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (Clicks().empty() && GetTickCount64() < deadline) Sleep(10);
  return !Clicks().empty();
}

LRESULT CALLBACK Underlay::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<Underlay*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (msg == WM_LBUTTONDOWN && self) {
    // The short casts keep negative client coordinates negative.
    POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    ClientToScreen(hwnd, &p);
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->clicks_.push_back(p);
    return 0;
  }
  if (msg == WM_CLOSE) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void Underlay::Run() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = CreateSolidBrush(kUnderlayColour);
  wc.lpszClassName = "KdTestUnderlay";
  RegisterClassA(&wc);
  hwnd_ = CreateWindowExA(0, wc.lpszClassName, "underlay", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                          GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, wc.hInstance, nullptr);
  // Messages that arrive before this line see a null self, which is why Proc checks it.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd_);
  ready_ = true;
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

}  // namespace kdtest

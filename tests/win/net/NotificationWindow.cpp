/*
 * Creates a hidden window whose procedure passes every message to TakeAuthNotification and appends
 * each accepted one to received_, so the list keeps arrival order. Texts, Packets and Count only
 * filter that list. Notifications reach WindowProc only while PumpUntil or Pump dispatches this
 * thread's queue, so the tests call them before reading results. The object's pointer goes in as
 * the create parameter and is stored in the window's user data.
 */
#include "net/NotificationWindow.h"

#include <cstring>

#include "net/AuthNotifications.h"
#include "net/win/NotificationReader.h"

namespace kdtest {
namespace {

constexpr wchar_t kClassName[] = L"KdAuthNotificationWindow";

}  // namespace

NotificationWindow::NotificationWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &NotificationWindow::WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // fails harmlessly when already registered
  // If creation fails, hwnd_ stays null and the destructor skips DestroyWindow.
  hwnd_ = CreateWindowExW(0, kClassName, L"auth notifications", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                          nullptr, GetModuleHandleW(nullptr), this);
}

NotificationWindow::~NotificationWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
  // Blocks of messages still queued for the destroyed window are left to the process heap.
}

LRESULT CALLBACK NotificationWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<NotificationWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages before WM_NCCREATE find zero user data and go straight to the default procedure.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  // The packet's bytes as they came, before the reader releases their block.
  std::string packet;
  // wParam is the packet's length and lParam its bytes. The copy has to be made before
  // TakeAuthNotification runs.
  if (message == kd::net::WM_AUTH_PACKET && lParam) packet.assign(reinterpret_cast<const char*>(lParam), wParam);
  if (const auto taken = kd::net::TakeAuthNotification(message, wParam, lParam)) {
    Notification n;
    n.message = message;
    n.wParam = wParam;
    // A packet keeps the bytes copied above. Every other accepted notification keeps the reader's
    // text.
    n.bytes = taken->packet ? packet : taken->text;
    n.type = taken->packet ? taken->packet->GetType() : 0;
    self->received_.push_back(std::move(n));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<std::string> NotificationWindow::Texts(UINT message) const {
  std::vector<std::string> texts;
  for (const Notification& n : received_)
    if (n.message == message) texts.push_back(n.bytes);
  return texts;
}

std::vector<Notification> NotificationWindow::Packets() const {
  std::vector<Notification> packets;
  for (const Notification& n : received_)
    if (n.message == kd::net::WM_AUTH_PACKET) packets.push_back(n);
  return packets;
}

size_t NotificationWindow::Count(UINT message) const {
  size_t count = 0;
  for (const Notification& n : received_) count += n.message == message;
  return count;
}

bool NotificationWindow::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  // With timeoutMs 5000 and a tick count of 1000, the deadline is 6000. Because done() is checked
  // first, a condition that already holds returns true even with a zero timeout.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  while (!done()) {
    if (GetTickCount64() >= deadline) return false;
    // Sleeps at most 10 ms, waking early when any input arrives, so the loop neither spins nor
    // misses messages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  return true;
}

void NotificationWindow::Pump(int ms) {
  // The condition never holds, so this always runs to the deadline and ignores the false result.
  PumpUntil([] { return false; }, ms);
}

}  // namespace kdtest

/*
 * Drives a modal dialog from inside its own message loop. Run makes this driver the single active
 * one through g_active, hooks GetMessage on the current thread, starts a 10 ms thread timer and
 * then blocks in DoModal. Each tick first hands the new window to onOpen once, then ends the
 * dialog when `settled` holds or the deadline passes. Meanwhile the hook records every message
 * removed for the dialog window and registers each notification block with releases_. Stop tears
 * down the timer and hook after DoModal and again in the destructor.
 */
#include "ModalDriver.h"

#include <algorithm>

#include "net/AuthNotifications.h"

namespace kdtest {
namespace {
// Timer and hook procedures have no context of their own: one driver runs at a time.
ModalDriver* g_active = nullptr;
}  // namespace

ModalDriver::~ModalDriver() { Stop(); }

INT_PTR ModalDriver::Run(kd::CDialog& dialog, std::function<void(HWND)> onOpen, std::function<bool()> settled,
                         DWORD timeoutMs) {
  // The static callbacks reach the driver only through g_active, so a second Run while one is
  // active returns -1 without showing the dialog.
  if (g_active) return -1;
  g_active = this;
  dialog_ = &dialog;
  onOpen_ = std::move(onOpen);
  settled_ = std::move(settled);
  opened_ = false;
  // The deadline counts from before DoModal, so the time spent in onOpen uses up part of
  // timeoutMs.
  deadline_ = GetTickCount64() + timeoutMs;
  hook_ = SetWindowsHookExW(WH_GETMESSAGE, &ModalDriver::OnGetMessage, nullptr, GetCurrentThreadId());
  // With no window, WM_TIMER is dispatched to OnTimer by whichever loop runs on this thread, so
  // ticks happen only while DoModal's loop or a nested one is pumping.
  timer_ = SetTimer(nullptr, 0, 10, &ModalDriver::OnTimer);
  const INT_PTR result = dialog.DoModal();
  // Run clears the timer and hook once DoModal returns, so no later tick or hook call touches the
  // ended dialog.
  Stop();
  return result;
}

void ModalDriver::Stop() {
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  if (hook_) UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  if (g_active == this) g_active = nullptr;
}

size_t ModalDriver::Taken(UINT message) const {
  return static_cast<size_t>(std::count(taken_.begin(), taken_.end(), message));
}

VOID CALLBACK ModalDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_active) g_active->Tick();
}

void ModalDriver::Tick() {
  HWND hwnd = dialog_->GetSafeHwnd();
  // The window is not created yet in the first ticks; waiting costs one more 10 ms round.
  if (!hwnd) return;
  if (!opened_) {
    opened_ = true;
    window_ = hwnd;
    // onOpen may block (a connect); no second tick may run inside it.
    KillTimer(nullptr, timer_);
    timer_ = 0;
    if (onOpen_) onOpen_(hwnd);
    timer_ = SetTimer(nullptr, 0, 10, &ModalDriver::OnTimer);
    return;
  }
  const bool settled = settled_ && settled_();
  if (!settled && GetTickCount64() < deadline_) return;
  // Once only: a nested loop (a message box) may still end the dialog its own way afterwards.
  KillTimer(nullptr, timer_);
  timer_ = 0;
  // Reaching this line with settled false means the deadline passed, so the result is kTimedOut.
  dialog_->EndDialog(settled ? kStillOpen : kTimedOut);
}

size_t ModalDriver::Blocks(UINT message) const {
  return static_cast<size_t>(
      std::count_if(blocks_.begin(), blocks_.end(), [&](const auto& block) { return block.first == message; }));
}

size_t ModalDriver::BlocksReleased(UINT message) const {
  return static_cast<size_t>(std::count_if(blocks_.begin(), blocks_.end(), [&](const auto& block) {
    return block.first == message && releases_.Released(block.second);
  }));
}

LRESULT CALLBACK ModalDriver::OnGetMessage(int code, WPARAM wp, LPARAM lp) {
  // Only messages actually removed count. Peeks with PM_NOREMOVE pass through without being
  // recorded, so each message is counted once, when a loop takes it.
  if (code == HC_ACTION && wp == PM_REMOVE && g_active) {
    ModalDriver& self = *g_active;
    const MSG& msg = *reinterpret_cast<const MSG*>(lp);
    // window_ is set on the first tick, so messages taken before onOpen runs are not recorded.
    if (self.window_ && msg.hwnd == self.window_) {
      self.taken_.push_back(msg.message);
      const bool carriesBlock = msg.message == kd::net::WM_AUTH_PACKET || msg.message == kd::net::WM_AUTH_DISCONNECTED;
      // The block is watched before the message is dispatched, so a HeapFree during its handling
      // is seen.
      if (carriesBlock && msg.lParam) {
        void* block = reinterpret_cast<void*>(msg.lParam);
        self.releases_.Watch(block);
        self.blocks_.emplace_back(msg.message, block);
      }
    }
  }
  // The hook only observes; every message continues to the next hook unchanged.
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace kdtest

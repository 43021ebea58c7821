#pragma once
// Acts from inside a modal dialog's own message loop, as a notification would reach it: a
// thread timer calls `onOpen` once the dialog's window exists, then keeps checking `settled`.
// A message hook records what the dialog's loops (its own and any nested one, such as a
// message box's) take off the queue for the dialog window, and whether the heap block that
// each taken WM_AUTH_PACKET or WM_AUTH_DISCONNECTED carries was released.
//
//   ModalDriver driver;
//   const INT_PTR result = driver.Run(dialog, [&](HWND hwnd) { ...connect... },
//                                     [&] { return driver.Taken(WM_AUTH_DISCONNECTED) > 0; });
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "HeapFreeWatch.h"
#include "framework/Dialog.h"

namespace kdtest {

class ModalDriver {
public:
  // Results Run gives when the dialog did not end by itself.
  static constexpr INT_PTR kStillOpen = 1000;  // `settled` held while the dialog was open
  static constexpr INT_PTR kTimedOut = 1001;   // neither ended nor settled in time

  ModalDriver() = default;
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // Runs dialog.DoModal() and returns its result. `settled` is checked every 10 ms after
  // onOpen returned; when it holds, the dialog is ended with kStillOpen.
  INT_PTR Run(kd::CDialog& dialog, std::function<void(HWND)> onOpen, std::function<bool()> settled,
              DWORD timeoutMs = 10000);

  // How many messages of this number the loops took for the dialog window.
  size_t Taken(UINT message) const;
  // Whether the heap release of notification blocks can be seen at all.
  bool WatchesReleases() const { return releases_.Active(); }
  // Blocks of this notification taken for the dialog window, and how many of them were released.
  size_t Blocks(UINT message) const;
  size_t BlocksReleased(UINT message) const;

private:
  static VOID CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  static LRESULT CALLBACK OnGetMessage(int code, WPARAM wp, LPARAM lp);
  void Tick();
  void Stop();

  kd::CDialog* dialog_ = nullptr;
  std::function<void(HWND)> onOpen_;
  std::function<bool()> settled_;
  bool opened_ = false;
  ULONGLONG deadline_ = 0;
  UINT_PTR timer_ = 0;
  HHOOK hook_ = nullptr;
  HWND window_ = nullptr;
  std::vector<UINT> taken_;
  std::vector<std::pair<UINT, void*>> blocks_;
  HeapFreeWatch releases_;
};

}  // namespace kdtest

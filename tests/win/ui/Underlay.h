#pragma once
// A plain window of the test's own, filling the screen beneath the launcher: it shows where the
// launcher's outline lets the desktop through and records the left clicks that reach it.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace kdtest {

inline constexpr COLORREF kUnderlayColour = RGB(40, 160, 90);

class Underlay {
public:
  Underlay();  // shown (not activated) when this returns
  ~Underlay();
  Underlay(const Underlay&) = delete;
  Underlay& operator=(const Underlay&) = delete;

  HWND Hwnd() const { return hwnd_; }
  // Screen points of the left clicks received so far.
  std::vector<POINT> Clicks() const;
  bool WaitForClick(DWORD timeoutMs) const;

private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Run();

  std::atomic<bool> ready_{false};
  HWND hwnd_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<POINT> clicks_;
  std::thread thread_;
};

}  // namespace kdtest

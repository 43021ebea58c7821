#pragma once
// A real (hidden) window that receives an auth server connection's notifications and keeps a
// copy of each, in arrival order, taking every one through the launcher windows' own reader.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kdtest {

struct Notification {
  UINT message = 0;
  WPARAM wParam = 0;
  std::string bytes;  // the packet (wParam bytes) or the text without its terminator
  int type = 0;       // of a packet, as CMsge::FromPacket read it (0 when refused)
};

class NotificationWindow {
public:
  NotificationWindow();
  ~NotificationWindow();
  NotificationWindow(const NotificationWindow&) = delete;
  NotificationWindow& operator=(const NotificationWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  const std::vector<Notification>& All() const { return received_; }
  std::vector<std::string> Texts(UINT message) const;
  std::vector<Notification> Packets() const;
  size_t Count(UINT message) const;

  // Runs this thread's message loop until `done` holds or timeoutMs passed; returns done().
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
  // Runs the message loop for ms milliseconds.
  void Pump(int ms);

private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  std::vector<Notification> received_;
};

}  // namespace kdtest

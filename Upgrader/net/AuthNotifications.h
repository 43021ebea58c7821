#pragma once
// Window messages that an auth server connection posts to its notify window. Each carries a
// heap block in lParam that passes to the window with the message: a packet (wParam = its
// size, header included; the block holds one zero byte more) or a zero-terminated narrow text
// (wParam = 0). A window takes them with TakeAuthNotification (net/win/NotificationReader.h).
namespace kd::net {

constexpr unsigned WM_AUTH_PACKET = 0x8100;        // a complete packet was received
constexpr unsigned WM_AUTH_DISCONNECTED = 0x8101;  // a receive or a send failed
constexpr unsigned WM_AUTH_PROGRESS = 0xA001;      // progress of the login request
constexpr unsigned WM_AUTH_STATUS = 0xA004;        // connected, disconnected, thread start/end, stop
constexpr unsigned WM_AUTH_ERROR = 0xA103;         // no connection thread; a message exception
constexpr unsigned WM_AUTH_SEND_ERROR = 0xA104;    // a request could not be sent

// The notifications that carry only a text block, which the receiving window releases.
constexpr bool IsAuthTextNotification(unsigned message) {
  return message == WM_AUTH_DISCONNECTED || message == WM_AUTH_PROGRESS || message == WM_AUTH_STATUS ||
         message == WM_AUTH_ERROR || message == WM_AUTH_SEND_ERROR;
}

}  // namespace kd::net

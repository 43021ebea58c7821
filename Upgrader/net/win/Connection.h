#pragma once
// CConnection: the socket of an auth server connection, its server address, and the
// notifications it posts to its notify window. Connect() is a blocking connect followed by a
// connect check that waits, for a bounded time, for the server's first bytes.
//
// The notify window, the connected flag and the socket are read by the connection thread
// while the owner's thread changes them, so they are atomic.
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdint>

namespace kd::net {

class CConnection {
public:
  // How long the connect check waits for the server's first bytes (or its close). It runs on
  // the owner's window thread: a server that accepts and never speaks fails the connect like a
  // refused one instead of freezing the window.
  static constexpr DWORD kConnectCheckTimeoutMs = 5000;

  CConnection() = default;
  virtual ~CConnection();
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;

  // Stores the window that receives every notification; disconnects when connected.
  void SetNotifyWindow(HWND window);
  HWND GetNotifyWindow() const { return notifyWindow_.load(); }
  // host: a dotted-quad IPv4 address (no name lookup); port in host order. Returns the
  // address (INADDR_NONE for a text that is not one).
  uint32_t SetAddress(const char* host, uint16_t port);
  // 0 connected; -1 no socket; -2 connect failed; -3 the connect check failed (last error
  // WSAETIMEDOUT when the server sent nothing in time). A socket still open from an earlier
  // connection (one the server closed) is closed first.
  int Connect();
  bool IsConnected() const { return connected_.load() != 0; }
  // Closes the socket and posts "Disconnected from server"; returns 1.
  int Disconnect();
  // The close result, or -1 when no socket was open.
  int CloseSocket();
  // Winsock error of the last failed socket creation, connect or connect check.
  int GetLastSocketError() const { return lastError_; }
  SOCKET GetSocket() const { return socket_.load(); }

  // One recv / one send with flags 0.
  int Receive(uint8_t* buffer, int size);
  int SendBytes(const uint8_t* bytes, int size);

  // Formats printf-style (at most 4095 characters) and posts the text with wParam 0.
  BOOL PostText(UINT message, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Posts WM_AUTH_PACKET with a copy of the packet and one zero byte; wParam = size.
  BOOL PostPacket(const uint8_t* bytes, int size);

protected:
  std::atomic<HWND> notifyWindow_{nullptr};
  std::atomic<LONG> connected_{0};
  sockaddr_in address_{};
  std::atomic<SOCKET> socket_{INVALID_SOCKET};
  int lastError_ = 0;

private:
  // The local address of the last connected socket: a reconnect after a reset reuses it.
  sockaddr_in localAddress_{};
  bool haveLocalAddress_ = false;
};

}  // namespace kd::net

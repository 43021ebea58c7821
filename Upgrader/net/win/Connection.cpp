#include "net/win/Connection.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "net/AuthNotifications.h"
#include "net/NotificationTexts.h"
#include "net/win/NotifyBlock.h"
#include "net/win/ScopedWsaEvent.h"

namespace kd::net {

namespace {

// The connect check: a receive that peeks at the server's first bytes, waiting at most
// kConnectCheckTimeoutMs for them or for the server's close, and leaves the bytes to be
// received. The receive is pending while it waits, so a reset that arrives meanwhile fails it
// with WSAECONNRESET. 0, or the Winsock error (WSAETIMEDOUT when nothing came in time).
int CheckConnection(SOCKET s) {
  const ScopedWsaEvent done(WSACreateEvent());
  if (!done) return WSAGetLastError();
  char peek[4096];
  WSABUF buffer{sizeof(peek), peek};
  WSAOVERLAPPED overlapped{};
  overlapped.hEvent = done.Get();
  DWORD received = 0;
  DWORD flags = MSG_PEEK;
  if (WSARecv(s, &buffer, 1, &received, &flags, &overlapped, nullptr) == 0) return 0;
  if (const int error = WSAGetLastError(); error != WSA_IO_PENDING) return error;
  const WSAEVENT event = done.Get();
  const bool ended = WSAWaitForMultipleEvents(1, &event, FALSE, CConnection::kConnectCheckTimeoutMs, FALSE) ==
                     WSA_WAIT_EVENT_0;
  if (!ended) CancelIo(reinterpret_cast<HANDLE>(s));
  // The receive writes into this frame until it has ended, cancelled or not.
  if (WSAGetOverlappedResult(s, &overlapped, &received, TRUE, &flags)) return 0;
  const int error = WSAGetLastError();
  return error == WSA_OPERATION_ABORTED ? WSAETIMEDOUT : error;
}

}  // namespace

CConnection::~CConnection() { CloseSocket(); }

void CConnection::SetNotifyWindow(HWND window) {
  notifyWindow_ = window;
  if (IsConnected()) Disconnect();
}

uint32_t CConnection::SetAddress(const char* host, uint16_t port) {
  std::memset(&address_, 0, sizeof(address_));
  address_.sin_family = AF_INET;
  address_.sin_port = htons(port);
  address_.sin_addr.s_addr = inet_addr(host ? host : "");
  return address_.sin_addr.s_addr;
}

int CConnection::Connect() {
  while (!IsConnected()) {
    // The server's close leaves the socket open for its owner; a new one must not leak it.
    CloseSocket();
    lastError_ = 0;
    // Overlapped, for the connect check's bounded wait.
    const SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED);
    if (s == INVALID_SOCKET) {
      lastError_ = WSAGetLastError();
      return -1;
    }
    socket_ = s;
    const BOOL reuse = TRUE;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof(reuse));
    if (haveLocalAddress_) bind(s, reinterpret_cast<const sockaddr*>(&localAddress_), sizeof(localAddress_));

    if (connect(s, reinterpret_cast<const sockaddr*>(&address_), sizeof(address_)) == SOCKET_ERROR) {
      lastError_ = WSAGetLastError();
      connected_ = 0;
      CloseSocket();
      // The remembered local address cannot reach the server now: an earlier connection from it
      // lingers after our own close, or another socket holds the same pair. A fresh address
      // does; the next attempt takes one.
      if (haveLocalAddress_ && (lastError_ == WSAEADDRNOTAVAIL || lastError_ == WSAEADDRINUSE)) {
        haveLocalAddress_ = false;
        continue;
      }
      return -2;
    }
    sockaddr_in local{};
    int localSize = sizeof(local);
    if (getsockname(s, reinterpret_cast<sockaddr*>(&local), &localSize) == 0) {
      localAddress_ = local;
      haveLocalAddress_ = true;
    }
    Sleep(100);

    if (const int error = CheckConnection(s); error != 0) {
      connected_ = 0;
      lastError_ = error;
      CloseSocket();
      if (error == WSAECONNRESET) continue;  // again, from the same local address
      return -3;
    }
    connected_ = 1;
  }
  connected_ = 1;
  PostText(WM_AUTH_STATUS, "%s", text::kConnected);
  return 0;
}

int CConnection::Disconnect() {
  connected_ = 0;
  CloseSocket();
  PostText(WM_AUTH_STATUS, "%s", text::kDisconnected);
  return 1;
}

int CConnection::CloseSocket() {
  const SOCKET s = socket_.exchange(INVALID_SOCKET);
  if (s == INVALID_SOCKET) return -1;
  return closesocket(s);
}

int CConnection::Receive(uint8_t* buffer, int size) {
  return recv(socket_.load(), reinterpret_cast<char*>(buffer), size, 0);
}

int CConnection::SendBytes(const uint8_t* bytes, int size) {
  return send(socket_.load(), reinterpret_cast<const char*>(bytes), size, 0);
}

BOOL CConnection::PostText(UINT message, const char* format, ...) {
  char buffer[4096] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  const size_t size = std::strlen(buffer) + 1;
  ScopedNotifyBlock block = AllocateNotifyBlock(size);
  if (!block) return FALSE;
  std::memcpy(block.Get(), buffer, size);
  return PostNotifyBlock(notifyWindow_.load(), message, 0, std::move(block));
}

BOOL CConnection::PostPacket(const uint8_t* bytes, int size) {
  if (size < 0) return FALSE;
  ScopedNotifyBlock block = AllocateNotifyBlock(static_cast<size_t>(size) + 1);
  if (!block) return FALSE;
  if (size > 0) std::memcpy(block.Get(), bytes, static_cast<size_t>(size));
  return PostNotifyBlock(notifyWindow_.load(), WM_AUTH_PACKET, static_cast<WPARAM>(size), std::move(block));
}

}  // namespace kd::net

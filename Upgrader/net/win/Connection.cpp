#include "net/win/Connection.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "net/AuthNotifications.h"
#include "net/NotificationTexts.h"
#include "net/win/NotifyBlock.h"

namespace kd::net {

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
    lastError_ = 0;
    const SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, 0);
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
      return -2;
    }
    sockaddr_in local{};
    int localSize = sizeof(local);
    if (getsockname(s, reinterpret_cast<sockaddr*>(&local), &localSize) == 0) {
      localAddress_ = local;
      haveLocalAddress_ = true;
    }
    Sleep(100);

    // The socket is blocking: this waits for the server's first bytes (or its close) and
    // leaves them to be received.
    char peek[4096];
    if (recv(s, peek, sizeof(peek), MSG_PEEK) == SOCKET_ERROR) {
      const int error = WSAGetLastError();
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

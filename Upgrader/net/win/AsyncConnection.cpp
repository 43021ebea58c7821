#include "net/win/AsyncConnection.h"

#include <process.h>

#include "net/AuthNotifications.h"
#include "net/MsgException.h"
#include "net/NotificationTexts.h"
#include "net/win/ScopedWsaEvent.h"

namespace kd::net {

CAsyncConnection::CAsyncConnection() : stopEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CAsyncConnection::~CAsyncConnection() {
  StopIfThreadRunning();
  const ScopedWsaEvent event(networkEvent_.exchange(nullptr));
  Disconnect();
}

void CAsyncConnection::StopIfThreadRunning() {
  if (thread_ && WaitForSingleObject(thread_.Get(), 0) == WAIT_TIMEOUT) Stop();
}

int32_t CAsyncConnection::OnReserved(int) { return 1; }

int32_t CAsyncConnection::OnPacket(const uint8_t* bytes, int32_t size) { return PostPacket(bytes, size); }

bool CAsyncConnection::OnRead() { return ReceiveAndFrame() == Received::kEnded; }

CAsyncConnection::Received CAsyncConnection::ReceiveAndFrame() {
  const std::span<uint8_t> space = framer_.FreeSpace();
  const int n = Receive(space.data(), static_cast<int>(space.size()));
  // Only a failed receive has an error code; 0 bytes is the server's orderly close.
  if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) return Received::kNothingYet;
  if (n == 0 || n == SOCKET_ERROR) {
    PostText(WM_AUTH_DISCONNECTED, "%s", text::kDisconnected);
    return Received::kEnded;
  }
  const auto result = framer_.Commit(static_cast<size_t>(n), [this](const uint8_t* packet, size_t size) {
    OnPacket(packet, static_cast<int32_t>(size));
  });
  if (result == PacketFramer::Result::kInvalid) {
    // A length the buffer can never hold: the stream cannot be framed any further.
    PostText(WM_AUTH_DISCONNECTED, "%s", text::kDisconnected);
    return Received::kEnded;
  }
  return Received::kBytes;
}

bool CAsyncConnection::OnWrite() { return false; }

bool CAsyncConnection::OnConnect() {
  connected_ = 1;
  return false;
}

bool CAsyncConnection::OnClose() {
  connected_ = 0;
  // The server closed the connection in order: what it sent before is delivered first, then
  // the owner hears of the close as of any lost connection, and the thread ends. The socket
  // stays open until the owner stops or connects again.
  Received received = Received::kBytes;
  while (received == Received::kBytes) received = ReceiveAndFrame();
  if (received == Received::kNothingYet) PostText(WM_AUTH_DISCONNECTED, "%s", text::kDisconnected);
  return true;
}

bool CAsyncConnection::DispatchNetworkEvents(long mask) {
  bool result = false;
  if (mask & FD_CONNECT) result = OnConnect();
  if (mask & FD_READ) result = OnRead();
  if (mask & FD_CLOSE) result = OnClose();
  if (mask & FD_WRITE) result = OnWrite();
  return result;
}

int CAsyncConnection::StartThread() {
  if (running_.load() == 1) return 1;
  running_ = 1;
  thread_.Reset();
  unsigned id = 0;
  const uintptr_t handle = _beginthreadex(nullptr, 0, &CAsyncConnection::ThreadMain, this, 0, &id);
  if (handle == 0) {
    PostText(WM_AUTH_ERROR, "%s", text::kThreadNotCreated);
    return -1;
  }
  thread_.Reset(reinterpret_cast<HANDLE>(handle));
  threadId_ = id;
  return 1;
}

void CAsyncConnection::Stop() {
  Disconnect();
  PostText(WM_AUTH_STATUS, "%s", text::kStopCalled);
  running_ = 0;
  // The thread, woken by the stop event, sees running cleared and ends; the network event
  // object is released once the thread can no longer wait on it.
  ScopedWsaEvent event(networkEvent_.exchange(nullptr));
  if (thread_) {
    SetEvent(stopEvent_.Get());
    WaitForSingleObject(thread_.Get(), INFINITE);
    ResetEvent(stopEvent_.Get());
  }
  // One the thread created between the exchange and its end.
  ScopedWsaEvent late(networkEvent_.exchange(nullptr));
}

int CAsyncConnection::Send(const CMsge& message) {
  int result = 0;
  try {
    const int size = message.GetPacketSize();
    int sent = 0;
    while (sent < size) {
      result = SendBytes(message.GetPacket() + sent, size - sent);
      if (result == 0 || result == SOCKET_ERROR) {
        PostText(WM_AUTH_DISCONNECTED, "%s", text::kDisconnected);
        return result;
      }
      sent += result;
    }
  } catch (const CMsgException& e) {
    PostText(WM_AUTH_ERROR, "%s", e.GetText());
    return SOCKET_ERROR;
  }
  return result;
}

unsigned __stdcall CAsyncConnection::ThreadMain(void* connection) {
  // Nothing may leave a thread entry.
  try {
    return static_cast<CAsyncConnection*>(connection)->RunThread();
  } catch (...) {
    return 0;
  }
}

unsigned CAsyncConnection::RunThread() {
  PostText(WM_AUTH_STATUS, "%s", text::kThreadStarted);
  // Nothing of an earlier connection's stream carries into this one.
  framer_.Reset();
  bool last = false;
  while (running_.load() == 1 && !last) {
    if (IsConnected() && !networkEvent_.load()) {
      const WSAEVENT created = WSACreateEvent();
      if (created == WSA_INVALID_EVENT) {
        Disconnect();
        break;
      }
      networkEvent_ = created;
      if (WSAEventSelect(GetSocket(), created, FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE) == SOCKET_ERROR) {
        Disconnect();
        break;
      }
    }
    // None before the connection was connected, or cleared by Stop: the thread ends at once.
    const WSAEVENT event = networkEvent_.load();
    if (!event) return 0;
    // Stop signals the stop event and so wakes the thread at once.
    const WSAEVENT wake[] = {event, stopEvent_.Get()};
    if (WSAWaitForMultipleEvents(2, wake, FALSE, WSA_INFINITE, FALSE) != WSA_WAIT_EVENT_0) break;

    WSANETWORKEVENTS events{};
    if (WSAEnumNetworkEvents(GetSocket(), event, &events) == SOCKET_ERROR) break;
    struct {
      long bit;
      int index;
    } const order[] = {{FD_CONNECT, FD_CONNECT_BIT}, {FD_READ, FD_READ_BIT}, {FD_WRITE, FD_WRITE_BIT},
                       {FD_CLOSE, FD_CLOSE_BIT}};
    for (const auto& e : order) {
      if (!(events.lNetworkEvents & e.bit) || events.iErrorCode[e.index] != 0) continue;
      last = DispatchNetworkEvents(e.bit);
      if (last) break;
    }
  }
  PostText(WM_AUTH_STATUS, "%s", text::kThreadEnded);
  return 1;
}

}  // namespace kd::net

#pragma once
// CAsyncConnection: a connection with a thread of its own that waits for Winsock network
// events, cuts the received bytes into packets and posts each packet and each status change
// to the notify window. Order of use: SetNotifyWindow, SetAddress, Connect, StartThread,
// Send..., Stop. Connect must come before StartThread: a thread that finds the connection
// not connected at its first wait ends at once.
//
// The running flag and the network event are shared with the connection thread (atomic); the
// receive buffer belongs to this connection and is touched only by its thread, which starts
// with it empty. The thread waits for its network event and the stop event together.
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "framework/ScopedHandle.h"
#include "net/Msge.h"
#include "net/PacketFramer.h"
#include "net/win/Connection.h"
#include "net/win/NetworkMessageMap.h"

namespace kd::net {

class CAsyncConnection : public CConnection, public CNetworkMessageMap {
public:
  CAsyncConnection();
  // A thread still running is stopped first; then the connection disconnects.
  ~CAsyncConnection() override;

  virtual int32_t OnReserved(int value);
  // Delivers one complete packet to the notify window.
  virtual int32_t OnPacket(const uint8_t* bytes, int32_t size);
  // Receives and frames; true ends the thread loop.
  virtual bool OnRead();
  virtual bool OnWrite();
  virtual bool OnConnect();
  // The server's orderly close: delivers what it sent before, posts WM_AUTH_DISCONNECTED and
  // ends the thread loop.
  virtual bool OnClose();

  bool DispatchNetworkEvents(long mask) override;

  // 1 running (also when already running), -1 when no thread could be created.
  int StartThread();
  // Disconnects, ends the thread and waits for it.
  void Stop();
  // Sends the message's packet whole: the result of the last send (positive on success,
  // 0 or -1 on failure, 0 for nothing to send).
  int Send(const CMsge& message);

  bool IsRunning() const { return running_.load() != 0; }
  DWORD GetThreadId() const { return threadId_; }

protected:
  // Stops a thread that is still running; each destructor calls it before its members go.
  void StopIfThreadRunning();

private:
  enum class Received {
    kBytes,       // bytes were received and framed
    kNothingYet,  // nothing to receive now
    kEnded,       // closed, failed or unframeable; WM_AUTH_DISCONNECTED was posted
  };
  // One receive into the framer, which hands each complete packet to OnPacket.
  Received ReceiveAndFrame();

  static unsigned __stdcall ThreadMain(void* connection);
  unsigned RunThread();

  ScopedHandle thread_;
  DWORD threadId_ = 0;
  std::atomic<WSAEVENT> networkEvent_{nullptr};
  ScopedHandle stopEvent_;
  std::atomic<LONG> running_{0};
  PacketFramer framer_;
};

}  // namespace kd::net

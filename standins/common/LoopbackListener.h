#pragma once
// A TCP socket listening on 127.0.0.1 only, for the Linux stand-ins. It owns the socket.
#include <netinet/in.h>

#include <optional>

namespace kd::standin {

class LoopbackListener {
public:
  // Listens on 127.0.0.1:`port` (0: a free port the system picks); none when it cannot.
  static std::optional<LoopbackListener> Open(int port);

  LoopbackListener(LoopbackListener&& other) noexcept;
  LoopbackListener& operator=(LoopbackListener&& other) noexcept;
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  ~LoopbackListener();

  // The port it listens on: the one asked for, or the one the system picked.
  int port() const { return port_; }

  // The next connection, waiting up to `waitMs` for one; -1 when none came. The caller owns
  // the socket. `peer`, when given, receives the client's address.
  int Accept(int waitMs, sockaddr_in* peer = nullptr) const;

  // Stops listening: from now on connections are refused, not left waiting.
  void Close();

private:
  LoopbackListener(int fd, int port) : fd_(fd), port_(port) {}

  int fd_ = -1;
  int port_ = 0;
};

}  // namespace kd::standin

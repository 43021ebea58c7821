/*
 * Owns one IPv4 listening socket bound to the loopback address. Open creates it, binds it, listens
 * on it and reads back the bound port. Accept polls for a connection before accepting it, so
 * callers can check other conditions between waits. The move operations hand the descriptor over
 * and leave -1 behind, and Close and the destructor close it at most once.
 */
#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "Sockets.h"

namespace kd::standin {

std::optional<LoopbackListener> LoopbackListener::Open(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return std::nullopt;
  // Built before bind, so every early return below closes the socket through the destructor.
  LoopbackListener listener(fd, 0);
  // A stand-in started again right after a run can take the same port at once.
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  sockaddr_in address = LoopbackAddress(port);
  socklen_t size = sizeof(address);
  // getsockname reads back the bound address, which gives the port the system picked when `port`
  // is 0.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    return std::nullopt;
  listener.port_ = ntohs(address.sin_port);
  return listener;
}

LoopbackListener::LoopbackListener(LoopbackListener&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(other.port_) {}

LoopbackListener& LoopbackListener::operator=(LoopbackListener&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    port_ = other.port_;
  }
  return *this;
}

LoopbackListener::~LoopbackListener() { Close(); }

int LoopbackListener::Accept(int waitMs, sockaddr_in* peer) const {
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return -1;
  socklen_t peerSize = sizeof(sockaddr_in);
  // The size is passed only together with a peer buffer.
  return accept(fd_, reinterpret_cast<sockaddr*>(peer), peer ? &peerSize : nullptr);
}

void LoopbackListener::Close() {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
}

}  // namespace kd::standin

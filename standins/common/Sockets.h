#pragma once
// Plain socket calls the Linux stand-ins share.
#include <netinet/in.h>

#include <cstddef>

namespace kd::standin {

// 127.0.0.1:`port`.
sockaddr_in LoopbackAddress(int port);

// A socket connected to 127.0.0.1:`port`, owned by the caller; -1 when nobody listens there.
int ConnectToLoopback(int port);

// Sends all `size` bytes, however many calls that takes; false once the peer is gone (without
// the signal a closed connection would raise).
bool SendAll(int fd, const void* bytes, size_t size);

}  // namespace kd::standin

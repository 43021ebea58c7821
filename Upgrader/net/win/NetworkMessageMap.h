#pragma once
// CNetworkMessageMap: what a connection thread calls for the network events it waits for.
namespace kd::net {

class CNetworkMessageMap {
public:
  // mask: FD_CONNECT, FD_READ, FD_CLOSE and/or FD_WRITE. Returns true to end the thread loop.
  virtual bool DispatchNetworkEvents(long mask) = 0;

protected:
  ~CNetworkMessageMap() = default;
};

}  // namespace kd::net

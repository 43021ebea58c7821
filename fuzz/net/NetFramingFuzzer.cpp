// A received byte stream, cut into receives of sizes the first bytes choose, framed into
// packets; each packet is read with FromPacket from a block of exactly its size, and start
// replies with the start-reply reader. Checks that framing loses and invents no bytes: the
// packets delivered plus what stays held are exactly the bytes received.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "net/Msge.h"
#include "net/PacketFramer.h"
#include "net/StartReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t chunkA = 1 + data[0] % 64 * 67;  // 1 .. 4222
  const size_t chunkB = 1 + data[1] % 16;
  data += 2;
  size -= 2;

  auto framer = std::make_unique<kd::net::PacketFramer>();
  auto message = std::make_unique<kd::net::CMsge>();
  std::vector<uint8_t> delivered;
  size_t pos = 0;
  bool invalid = false;
  for (int turn = 0; pos < size && !invalid; ++turn) {
    const auto space = framer->FreeSpace();
    if (space.empty()) std::abort();  // a receive must always have room
    size_t n = turn % 2 ? chunkB : chunkA;
    n = std::min({n, space.size(), size - pos});
    std::memcpy(space.data(), data + pos, n);
    pos += n;
    const auto result = framer->Commit(n, [&](const uint8_t* packet, size_t packetSize) {
      if (packetSize < 8 || packetSize > 4096) std::abort();
      delivered.insert(delivered.end(), packet, packet + packetSize);
      std::unique_ptr<uint8_t[]> exact(new uint8_t[packetSize]);
      std::memcpy(exact.get(), packet, packetSize);
      if (message->FromPacket(exact.get(), packetSize) && message->GetType() == kd::net::kStartReply) {
        (void)kd::net::ReadStartReply(*message);
      }
    });
    invalid = result == kd::net::PacketFramer::Result::kInvalid;
  }
  if (!invalid) {
    delivered.insert(delivered.end(), framer->Data(), framer->Data() + framer->Held());
    if (delivered.size() != pos || (pos > 0 && std::memcmp(delivered.data(), data, pos) != 0)) std::abort();
  }

  // The same bytes as one packet block and as a start reply payload of exactly their size.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[size ? size : 1]);
  if (size) std::memcpy(exact.get(), data, size);
  (void)message->FromPacket(exact.get(), size);
  (void)kd::net::ReadStartReply(std::span<const uint8_t>(exact.get(), size));
  return 0;
}

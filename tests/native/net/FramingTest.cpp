// Cutting a received byte stream into packets, fed in chunks of several sizes (a receive
// gets at most what the buffer has room for, as the connection's receive does).
#include "net/PacketFramer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestBytes.h"
#include "net/Msge.h"

namespace kdtest {
namespace {

using kd::net::PacketFramer;

// Collects what Feed observed: the delivered packets, whether the framer reported kInvalid, and
// the bytes it still holds.
struct Outcome {
  std::vector<Bytes> packets;
  bool invalid = false;
  Bytes held;  // what stays at the start of the buffer
};

// Copies the stream into the framer's free space one chunk at a time, commits each chunk and
// collects every delivered packet. It stops at the first kInvalid, because a later Commit would
// only repeat it.
Outcome Feed(const Bytes& stream, size_t chunk) {
  // On the heap so that the address sanitizer sees a read past the framer's buffer.
  auto framer = std::make_unique<PacketFramer>();
  Outcome out;
  size_t pos = 0;
  while (pos < stream.size()) {
    const auto space = framer->FreeSpace();
    // With no free space, n below would be 0 and the loop would never advance, so this check
    // reports the stall instead.
    EXPECT_GT(space.size(), 0u) << "a receive must always have room";
    // n is the least of three limits. With chunk 13, 4096 bytes free and 5 bytes left in the
    // stream, n = 5.
    const size_t n = std::min({chunk, space.size(), stream.size() - pos});
    std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(pos), n, space.begin());
    pos += n;
    const auto result = framer->Commit(n, [&](const uint8_t* p, size_t size) { out.packets.emplace_back(p, p + size); });
    if (result == PacketFramer::Result::kInvalid) {
      out.invalid = true;
      break;
    }
  }
  // The held bytes are recorded even after kInvalid, but the test compares them only for valid
  // streams.
  out.held.assign(framer->Data(), framer->Data() + framer->Held());
  return out;
}

// 60 packets of types 100–159 whose lengths run over 0..4088, the largest length that fits. For
// example, i = 11 gives 4367 % 4089 = 278.
std::vector<Bytes> ManyPackets() {
  std::vector<Bytes> packets;
  for (int i = 0; i < 60; ++i) packets.push_back(Packet(100 + i, (i * 397) % 4089, static_cast<uint8_t>(i)));
  return packets;
}

Bytes Joined(const std::vector<Bytes>& packets) {
  Bytes out;
  for (const Bytes& p : packets) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(Framing, DeliversEveryCompletePacketInOrderAtEveryChunkSize) {
  const Bytes next = Packet(5, 30);
  // 13 bytes of a 38-byte packet is its whole header and 5 payload bytes. They must stay held, not
  // be delivered.
  const Bytes partial(next.begin(), next.begin() + 13);
  struct Case {
    const char* name;
    Bytes stream;
    std::vector<Bytes> packets;
    bool invalid;
    Bytes held;
  } const cases[] = {
      {"two packets in one read", Concat({Packet(1, 10), Packet(2, 0)}), {Packet(1, 10), Packet(2, 0)}, false, {}},
      {"one packet over several reads", Packet(3, 3000), {Packet(3, 3000)}, false, {}},
      {"trailing partial packet", Concat({Packet(4, 20), partial}), {Packet(4, 20)}, false, partial},
      {"a partial header stays", Bytes{1, 0, 0}, {}, false, Bytes{1, 0, 0}},
      {"length 4088 fills the buffer", Packet(6, 4088), {Packet(6, 4088)}, false, {}},
      {"length over 4088", Concat({Packet(7, 4), Header(8, 4089), Bytes(100, 0)}), {Packet(7, 4)}, true, {}},
      {"negative length", Concat({Packet(9, 1), Header(10, -1)}), {Packet(9, 1)}, true, {}},
      {"most negative length", Header(10, INT32_MIN), {}, true, {}},
      {"zero-type packet is framed", Packet(0, 4), {Packet(0, 4)}, false, {}},
      {"a long stream", Joined(ManyPackets()), ManyPackets(), false, {}},
  };
  // Chunks of 1 split even the 8-byte header. Chunks of 4096 hand over the whole buffer at once,
  // where 8 + 4088 exactly fills it and a length of 4089 no longer fits.
  for (size_t chunk : {1u, 3u, 8u, 13u, 100u, 4096u}) {
    for (const Case& c : cases) {
      const Outcome out = Feed(c.stream, chunk);
      EXPECT_EQ(out.packets, c.packets) << c.name << ", chunks of " << chunk;
      EXPECT_EQ(out.invalid, c.invalid) << c.name << ", chunks of " << chunk;
      if (!c.invalid) EXPECT_EQ(out.held, c.held) << c.name << ", chunks of " << chunk;
    }
  }
}

// Once a negative length has been seen, every later Commit returns kInvalid and delivers nothing,
// even for a good packet. Only Reset clears this.
TEST(Framing, AnInvalidStreamStaysInvalidUntilReset) {
  PacketFramer framer;
  const Bytes bad = Header(1, -5);
  std::copy(bad.begin(), bad.end(), framer.FreeSpace().begin());
  ASSERT_EQ(framer.Commit(bad.size(), [](const uint8_t*, size_t) {}), PacketFramer::Result::kInvalid);
  const Bytes good = Packet(2, 0);
  std::copy(good.begin(), good.end(), framer.FreeSpace().begin());
  int delivered = 0;
  EXPECT_EQ(framer.Commit(good.size(), [&](const uint8_t*, size_t) { ++delivered; }), PacketFramer::Result::kInvalid);
  EXPECT_EQ(delivered, 0);

  framer.Reset();
  std::copy(good.begin(), good.end(), framer.FreeSpace().begin());
  EXPECT_EQ(framer.Commit(good.size(), [&](const uint8_t*, size_t) { ++delivered; }), PacketFramer::Result::kOk);
  EXPECT_EQ(delivered, 1);
}

// The 8 held header bytes announce 100 more. Reset discards them and gives back the full buffer,
// so the next packet is framed from its own header.
TEST(Framing, ResetDropsAPartialPacket) {
  PacketFramer framer;
  const Bytes partial = Header(1, 100);
  std::copy(partial.begin(), partial.end(), framer.FreeSpace().begin());
  ASSERT_EQ(framer.Commit(partial.size(), [](const uint8_t*, size_t) {}), PacketFramer::Result::kOk);
  ASSERT_EQ(framer.Held(), partial.size());
  framer.Reset();
  EXPECT_EQ(framer.FreeSpace().size(), kd::net::kReceiveBufferSize);
  const Bytes next = Packet(2, 4);
  std::copy(next.begin(), next.end(), framer.FreeSpace().begin());
  std::vector<Bytes> got;
  framer.Commit(next.size(), [&](const uint8_t* p, size_t n) { got.emplace_back(p, p + n); });
  EXPECT_EQ(got, std::vector<Bytes>{next});
}

// Each packet is 48 bytes. The first 24-byte half holds the header and 16 payload bytes, so
// neither framer can complete a packet before its second half arrives.
TEST(Framing, TwoFramersKeepTheirBytesApart) {
  PacketFramer a, b;
  const Bytes pa = Packet(1, 40, 1), pb = Packet(2, 40, 2);
  std::vector<Bytes> gotA, gotB;
  // Interleave the halves of two packets: each buffer completes only its own packet.
  for (int half = 0; half < 2; ++half) {
    std::copy_n(pa.begin() + half * 24, 24, a.FreeSpace().begin());
    std::copy_n(pb.begin() + half * 24, 24, b.FreeSpace().begin());
    a.Commit(24, [&](const uint8_t* p, size_t n) { gotA.emplace_back(p, p + n); });
    b.Commit(24, [&](const uint8_t* p, size_t n) { gotB.emplace_back(p, p + n); });
  }
  EXPECT_EQ(gotA, std::vector<Bytes>{pa});
  EXPECT_EQ(gotB, std::vector<Bytes>{pb});
}

// The framer delivers a type-0 packet like any other, but FromPacket then returns 0 and the type
// stays 0.
TEST(Framing, AZeroTypePacketIsFramedButRefusedWhenRead) {
  const Outcome out = Feed(Packet(0, 4), 4096);
  ASSERT_EQ(out.packets.size(), 1u);
  kd::net::CMsge message;
  EXPECT_EQ(message.FromPacket(out.packets[0].data(), out.packets[0].size()), 0);
  EXPECT_EQ(message.GetType(), 0);
}

}  // namespace
}  // namespace kdtest

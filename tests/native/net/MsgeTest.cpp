// The message record: pairs and their lookup, the limits of the text area and the packet,
// raw payloads and reading received packets.
#include "net/Msge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestBytes.h"
#include "net/MsgException.h"

namespace kdtest {
namespace {

using kd::net::CMsge;

// Integers are stored as decimal text, e.g. -42 reads back as "-42". Keys match case-sensitively,
// so "Key" finds nothing, and Reset forgets every pair.
TEST(Msge, LookupFindsTheValueAddedLastAndEmptyForAMissingKey) {
  CMsge message;
  ASSERT_TRUE(message.AddText(u"key", u"first"));
  ASSERT_TRUE(message.AddInt(u"n", -42));
  ASSERT_TRUE(message.AddText(u"key", u"second"));
  ASSERT_TRUE(message.AddInt64(u"big", -9000000000LL));
  EXPECT_EQ(message.Lookup(u"key"), u"second");
  EXPECT_EQ(message.Lookup(u"n"), u"-42");
  EXPECT_EQ(message.Lookup(u"big"), u"-9000000000");
  EXPECT_EQ(message.Lookup(u"Key"), u"");
  message.Reset();
  EXPECT_EQ(message.Lookup(u"key"), u"");
}

// After Pack the pairs are gone. The packet is 8 header bytes plus "a", separator, "b", separator:
// 4 units, or 8 bytes.
TEST(Msge, PackingEmptiesThePairs) {
  CMsge message;
  message.SetType(7);
  message.AddText(u"a", u"b");
  ASSERT_EQ(message.Pack(), 1);
  EXPECT_EQ(message.Lookup(u"a"), u"");
  EXPECT_EQ(message.GetPacketSize(), 8 + 8);
}

TEST(Msge, PairsThatWouldOverflowTheTextAreaAreRefused) {
  CMsge message;
  // 4096 units in all: key + value + two separators.
  ASSERT_TRUE(message.AddText(u"k", std::u16string(4093, u'v')));
  // Even an empty pair needs its two separators, which would make 4098 units.
  EXPECT_FALSE(message.AddText(u"", u""));
  EXPECT_EQ(message.Lookup(u""), u"");
  message.Reset();
  // A 5000-unit key cannot fit at all. The refused pair uses no room, so the small pair that
  // follows fits.
  EXPECT_FALSE(message.AddText(std::u16string(5000, u'k'), u"v"));
  EXPECT_TRUE(message.AddText(u"k", u"v")) << "a refused pair takes no room";
}

TEST(Msge, APayloadOver4096BytesIsNotPackedAndLeavesThePacketSize) {
  CMsge message;
  message.SetType(1);
  // With 1 key unit and 2 separators this comes to 4096 payload bytes, plus an 8-byte header.
  message.AddText(u"k", std::u16string(2045, u'v'));  // 2048 units = 4096 bytes
  ASSERT_EQ(message.Pack(), 1);
  EXPECT_EQ(message.GetPacketSize(), 4104);
  // The first Pack emptied the pairs, so this pair alone is 2049 units, or 4098 bytes. Pack
  // refuses it and keeps the earlier packet size.
  message.AddText(u"k", std::u16string(2046, u'v'));
  EXPECT_EQ(message.Pack(), 0);
  EXPECT_EQ(message.GetPacketSize(), 4104);
}

TEST(Msge, SetRawTakesUpTo4096Bytes) {
  struct Case {
    int32_t n;
    int result;
    int32_t packetSize;
  } const cases[] = {{0, 1, 8}, {4096, 1, 4104}, {4097, 0, 0}, {-1, 0, 0}};
  const Bytes payload(4097, 0xAB);
  for (const Case& c : cases) {
    CMsge message;
    message.SetType(9);
    EXPECT_EQ(message.SetRaw(payload.data(), c.n), c.result) << c.n;
    EXPECT_EQ(message.GetPacketSize(), c.packetSize) << c.n;
    if (c.result) EXPECT_EQ(Bytes(message.GetPacket(), message.GetPacket() + 8), Header(9, c.n));
  }
}

TEST(Msge, FromPacketReadsOnlyTheBytesGiven) {
  struct Case {
    const char* name;
    Bytes packet;
    size_t size;  // bytes given (the packet may claim more)
    int result;
    int32_t type;
  } const cases[] = {
      {"whole packet", Packet(0x10001, 20), 28, 1, 0x10001},
      {"empty payload", Packet(5, 0), 8, 1, 5},
      {"type 0", Packet(0, 4), 12, 0, 0},
      {"length past the bytes given", Packet(5, 20), 27, 0, 0},
      {"negative length", Header(5, -8), 8, 0, 0},
      {"huge length", Header(5, 0x7FFFFFFF), 8, 0, 0},
      {"shorter than a header", Header(5, 0), 7, 0, 0},
  };
  for (const Case& c : cases) {
    // A heap copy of exactly `size` bytes: a read past it is caught by the address sanitizer.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[c.size]);
    std::memcpy(exact.get(), c.packet.data(), c.size);
    CMsge message;
    EXPECT_EQ(message.FromPacket(exact.get(), c.size), c.result) << c.name;
    EXPECT_EQ(message.GetType(), c.type) << c.name;
    if (c.result) {
      // On success GetPacket points at the payload: 28 bytes given leave a length of 20, matched
      // against the bytes after the header.
      const size_t length = c.size - 8;
      EXPECT_EQ(message.GetLength(), static_cast<int32_t>(length));
      EXPECT_EQ(0, std::memcmp(message.GetPacket(), c.packet.data() + 8, length)) << c.name;
    }
  }
}

TEST(Msge, IsCompleteNeedsTheWholePacketAndANonNegativeLength) {
  const Bytes packet = Packet(1, 10);
  int32_t size = -1;
  EXPECT_FALSE(CMsge::IsComplete(packet.data(), 7, size));
  EXPECT_FALSE(CMsge::IsComplete(packet.data(), 17, size));
  // 18 = 8 header bytes + a length of 10. IsComplete stores the whole packet size in `size`.
  ASSERT_TRUE(CMsge::IsComplete(packet.data(), 18, size));
  EXPECT_EQ(size, 18);
  const Bytes negative = Header(1, -4);
  EXPECT_FALSE(CMsge::IsComplete(negative.data(), 8, size));
}

TEST(MsgException, KeepsAtMost199Characters) {
  const std::string longText(300, 'x');
  // The text is cut to its first 199 characters; shorter texts are kept whole.
  EXPECT_EQ(std::string(kd::net::CMsgException(longText.c_str()).GetText()), longText.substr(0, 199));
  EXPECT_STREQ(kd::net::CMsgException("short").GetText(), "short");
}

}  // namespace
}  // namespace kdtest

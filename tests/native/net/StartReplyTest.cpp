// Reading the start reply: its fields at their offsets, and never past the bytes received.
#include "net/StartReply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "TestBytes.h"

namespace kdtest {
namespace {

// Builds a 578-byte payload. The type and length repeat at 0, result sits at 8 and error at 12. A
// 524-byte address field (262 units) starts at 16 and a 34-byte second field (17 units) at 540.
// The redirect flag ends it at 574.
Bytes Reply(int32_t result, int32_t error, const std::u16string& address, const std::u16string& second,
            int32_t redirect) {
  Bytes out;
  PutLe32(out, 0x10001);
  PutLe32(out, 578);
  PutLe32(out, result);
  PutLe32(out, error);
  Bytes field;
  PutUtf16(field, address);
  // Padding with zeros terminates a short text; a text longer than the field would be cut at 524
  // bytes.
  field.resize(524, 0);
  out.insert(out.end(), field.begin(), field.begin() + 524);
  field.clear();
  PutUtf16(field, second);
  field.resize(34, 0);
  out.insert(out.end(), field.begin(), field.begin() + 34);
  PutLe32(out, redirect);
  return out;
}

// The payload in a heap block of exactly its size, so a read past it is caught.
std::optional<kd::net::StartReply> ReadExact(const Bytes& payload) {
  // For an empty payload the block has size 0 and the copy is skipped.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[payload.size()]);
  if (!payload.empty()) std::memcpy(exact.get(), payload.data(), payload.size());
  return kd::net::ReadStartReply(std::span<const uint8_t>(exact.get(), payload.size()));
}

TEST(StartReply, FieldsAtTheirOffsets) {
  const auto reply = ReadExact(Reply(0, 7, u"http://patch.example/p", u"ok", -3));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result, 0);
  EXPECT_EQ(reply->errorCode, 7);
  EXPECT_EQ(reply->patchAddress, u"http://patch.example/p");
  EXPECT_EQ(reply->secondText, u"ok");
  EXPECT_EQ(reply->redirectFlag, -3);
}

TEST(StartReply, TextsWithoutTerminatorEndAtTheirFields) {
  // Texts that fill their fields have no terminator. They must still end at the field's edge, so
  // the flag after them is read as itself.
  const auto reply = ReadExact(Reply(1, 0, std::u16string(262, u'a'), std::u16string(17, u'b'), 1));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->patchAddress, std::u16string(262, u'a'));
  EXPECT_EQ(reply->secondText, std::u16string(17, u'b'));
  EXPECT_EQ(reply->redirectFlag, 1) << "the flag after the unterminated text is read as itself";
}

TEST(StartReply, AReplyShorterThan578BytesIsIgnored) {
  const Bytes whole = Reply(1, 0, u"x", u"y", 0);
  EXPECT_TRUE(ReadExact(whole));
  // One byte short of 578, or nothing at all, yields no reply.
  EXPECT_FALSE(ReadExact(Bytes(whole.begin(), whole.end() - 1)));
  EXPECT_FALSE(ReadExact(Bytes()));
}

TEST(StartReply, FromAReceivedMessageUsesItsLength) {
  // The packet always carries the full reply bytes that are given, but the header length decides
  // what ReadStartReply sees: only 578 is read, while 577 and 10 are too short.
  for (const size_t payload : {578u, 577u, 10u}) {
    Bytes packet = Header(0x10001, static_cast<int32_t>(payload));
    const Bytes reply = Reply(1, 20, u"addr", u"", 0);
    packet.insert(packet.end(), reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(payload));
    kd::net::CMsge message;
    ASSERT_EQ(message.FromPacket(packet.data(), packet.size()), 1);
    const auto read = kd::net::ReadStartReply(message);
    EXPECT_EQ(read.has_value(), payload >= 578) << payload;
    if (read) EXPECT_EQ(read->errorCode, 20);
  }
}

}  // namespace
}  // namespace kdtest

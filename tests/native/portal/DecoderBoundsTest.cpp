// Hostile and short inputs for the readers: every failed read gives its defined value, never
// touches memory outside the payload, and leaves the position where the format says.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "PortalBytes.h"
#include "portal/HXSerializableDecoder.h"

namespace kdtest {
namespace {

// The payload lives in a heap block of exactly its size, so that ASan catches any read past it.
struct ExactPayload {
  explicit ExactPayload(const Bytes& payload) : size(static_cast<uint32_t>(payload.size())) {
    block.reset(new uint8_t[size + 8]);
    std::memset(block.get(), 0, 8);
    if (size) std::memcpy(block.get() + 8, payload.data(), size);
    stream.Borrow(block.get(), size);
  }
  uint32_t size;
  std::unique_ptr<uint8_t[]> block;
  CHXSimpleStream stream;
};

Bytes WideText(uint32_t units, uint8_t countByteOverride = 0) {
  Bytes out = {static_cast<uint8_t>(countByteOverride ? countByteOverride : units * 4)};
  for (uint32_t i = 0; i < units; ++i) {
    out.push_back(static_cast<uint8_t>('A' + i % 26));
    out.push_back(0);
  }
  return out;
}

TEST(DecoderBounds, FixedSizeReadsPastTheEndGiveZeroAndKeepThePosition) {
  struct Case {
    const char* name;
    uint32_t size;
    std::function<uint64_t(CHXSimpleStreamDecoder&)> read;
  };
  const Case cases[] = {
      {"8-bit", 1, [](auto& d) { return d.Read8(); }},
      {"16-bit", 2, [](auto& d) { return d.Read16(); }},
      {"32-bit", 4, [](auto& d) { return d.Read32(); }},
      {"64-bit", 8, [](auto& d) { return d.Read64(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // exactly enough succeeds, one byte fewer fails
    ExactPayload enough(Bytes(c.size, 0xFF));
    CHXSimpleStreamDecoder ok(enough.stream);
    EXPECT_NE(c.read(ok), 0u);
    EXPECT_EQ(enough.stream.Position(), 8 + c.size);

    ExactPayload shorter(Bytes(c.size - 1, 0xFF));
    CHXSimpleStreamDecoder failing(shorter.stream);
    EXPECT_EQ(c.read(failing), 0u);
    EXPECT_EQ(shorter.stream.Position(), 8u);
  }
}

TEST(DecoderBounds, FortyUnitsIntoThirtyTwoKeepThirtyOneAndTheNextFieldFollowsAllForty) {
  Bytes payload = WideText(40);
  payload.insert(payload.end(), {0x78, 0x56, 0x34, 0x12});
  ExactPayload p(payload);
  CHXSimpleStreamDecoder d(p.stream);
  char16_t buffer[32];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  d.ReadWide(buffer, 32);
  EXPECT_EQ(std::u16string(buffer), u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE");
  EXPECT_EQ(d.Read32(), 0x12345678u);
}

TEST(DecoderBounds, WideTextIntoACallersBuffer) {
  char16_t buffer[8];
  auto fill = [&] { std::fill(std::begin(buffer), std::end(buffer), u'#'); };

  fill();  // count 0 empties the buffer
  ExactPayload empty(Bytes{0x00});
  CHXSimpleStreamDecoder(empty.stream).ReadWide(buffer, 8);
  EXPECT_EQ(buffer[0], 0);

  fill();  // text running past the end leaves the buffer alone; the count stays consumed
  ExactPayload cut(WideText(3, 5 * 4));
  CHXSimpleStreamDecoder(cut.stream).ReadWide(buffer, 8);
  EXPECT_EQ(buffer[0], u'#');
  EXPECT_EQ(cut.stream.Position(), 9u);

  fill();  // a stream with no memory at all empties it
  CHXSimpleStream none;
  CHXSimpleStreamDecoder(none).ReadWide(buffer, 8);
  EXPECT_EQ(buffer[0], 0);
}

TEST(DecoderBounds, AnsiAndOwnBlockReadsGiveEmptyTextOnFailure) {
  ExactPayload cut(WideText(3, 5 * 4));
  CHXSimpleStreamDecoder d(cut.stream);
  char buffer[8] = "#######";
  d.ReadAnsi(buffer, 8);
  EXPECT_STREQ(buffer, "");

  ExactPayload cut2(WideText(3, 5 * 4));
  CHXSimpleStreamDecoder d2(cut2.stream);
  EXPECT_EQ(std::u16string(d2.ReadWide()), u"");
  EXPECT_STREQ(d2.ReadAnsi(), "");
}

TEST(DecoderBounds, AnsiIntoASmallBufferIsCutAndTerminated) {
  ExactPayload p(WideText(10));
  CHXSimpleStreamDecoder d(p.stream);
  char buffer[4];
  d.ReadAnsi(buffer, 4);
  EXPECT_STREQ(buffer, "ABC");
  EXPECT_EQ(p.stream.Position(), p.stream.PayloadEnd());
}

TEST(DecoderBounds, ByteBlocks) {
  uint8_t buffer[4] = {9, 9, 9, 9};
  ExactPayload p(Bytes{6 * 4, 1, 2, 3, 4, 5, 6, 0xAA});
  CHXSimpleStreamDecoder d(p.stream);
  EXPECT_EQ(d.ReadBytes(buffer, 4), 4u);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(d.Read8(), 0xAA);  // the position moved past all six

  ExactPayload cut(Bytes{6 * 4, 1, 2});
  CHXSimpleStreamDecoder d2(cut.stream);
  EXPECT_EQ(d2.ReadBytes(buffer, 4), 0u);
}

TEST(DecoderBounds, ObjectReadsStopAtTheBodyEndAndHeaderReadsAtThePayloadEnd) {
  // body length 2, but the payload goes on: a 32-bit body read must fail
  ExactPayload p(Bytes{0x01, 0x01, 0x6F, 0x66, 0x02, 0, 0, 0, 1, 2, 3, 4});
  CHXSerializableDecoder d(p.stream);
  ASSERT_TRUE(d.Open(0x666F));
  EXPECT_EQ(d.Read32(), 0u);
  EXPECT_EQ(d.Read16(), 0x0201u);
  d.Close();
  EXPECT_EQ(p.stream.Position(), 8u + 10);

  // a body length far beyond the payload is bounded by the payload end
  ExactPayload huge(Bytes{0x01, 0x01, 0x6F, 0x66, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2});
  CHXSerializableDecoder d2(huge.stream);
  ASSERT_TRUE(d2.Open(0x666F));
  EXPECT_EQ(d2.Read32(), 0u);
  d2.Close();
  EXPECT_EQ(huge.stream.Position(), huge.stream.PayloadEnd());

  // a header cut short reads as class code 0
  ExactPayload shortHeader(Bytes{0x01, 0x01, 0x6F});
  CHXSerializableDecoder d3(shortHeader.stream);
  EXPECT_FALSE(d3.Open(0x666F));
}

}  // namespace
}  // namespace kdtest

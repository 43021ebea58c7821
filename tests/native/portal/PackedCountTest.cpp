// The packed count: the shortest form on writing, every form on reading, and counts whose
// bytes run past the end.
#include <gtest/gtest.h>

#include "PortalBytes.h"
#include "portal/HXSerializableEncoder.h"
#include "portal/HXSimpleStreamDecoder.h"

namespace kdtest {
namespace {

// The payload is the Length() bytes after the 8-byte envelope header.
Bytes Payload(const CHXSimpleStream& s) { return Bytes(s.Data() + 8, s.Data() + 8 + s.Length()); }

struct CountCase {
  uint32_t value;
  Bytes bytes;
};

// The first byte's low two bits choose the form, and the value is shifted left by two above them.
// For 300: 300 × 4 + 1 = 1201 = 0x04B1, written low byte first as B1 04. For 16384: 16384 × 4 + 2
// = 0x00010002. The five-byte form is 03 followed by the raw word.
TEST(PackedCount, WritesTheShortestFormAndReadsItBack) {
  const CountCase cases[] = {
      {0, {0x00}},
      {5, {0x14}},
      {63, {0xFC}},
      {64, {0x01, 0x01}},
      {300, {0xB1, 0x04}},
      {16383, {0xFD, 0xFF}},
      {16384, {0x02, 0x00, 0x01, 0x00}},
      {1073741823, {0xFE, 0xFF, 0xFF, 0xFF}},
      {1073741824, {0x03, 0x00, 0x00, 0x00, 0x40}},
      {0xFFFFFFFF, {0x03, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.value);
    CHXSimpleStream stream(16);
    CHXSerializableEncoder encoder(stream);
    encoder.WriteCount(c.value);
    EXPECT_EQ(Payload(stream), c.bytes);

    // Rewinds to the payload start so that the reader sees what the encoder wrote.
    stream.SetPosition(8);
    CHXSimpleStreamDecoder decoder(stream);
    EXPECT_EQ(decoder.ReadCount(), c.value);
    EXPECT_EQ(stream.Position(), 8 + c.bytes.size());
  }
}

// Low bits 11 select the five-byte form; the other six bits of 0xFF are dropped and the next four
// bytes are the value.
TEST(PackedCount, ReaderIgnoresTheUpperBitsOfTheFiveByteFormsFirstByte) {
  const Bytes env = Envelope(0, {0xFF, 0x01, 0x02, 0x03, 0x04}, 0);
  CHXSimpleStream stream;
  stream.Borrow(env.data(), 5);
  CHXSimpleStreamDecoder decoder(stream);
  EXPECT_EQ(decoder.ReadCount(), 0x04030201u);
}

TEST(PackedCount, ACountCutShortReadsAsZeroAndLeavesThePositionAlone) {
  // Each payload's first byte announces a 2-, 4- or 5-byte form, but one byte is missing.
  for (const Bytes& payload : {Bytes{0x01}, Bytes{0x02, 0x00, 0x01}, Bytes{0x03, 0x00, 0x00, 0x00}}) {
    const Bytes env = Envelope(0, payload, 0);
    CHXSimpleStream stream;
    stream.Borrow(env.data(), static_cast<uint32_t>(payload.size()));
    CHXSimpleStreamDecoder decoder(stream);
    EXPECT_EQ(decoder.ReadCount(), 0u);
    EXPECT_EQ(stream.Position(), 8u);
  }
}

}  // namespace
}  // namespace kdtest

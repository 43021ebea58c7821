// Taking over reply envelopes: magics, the length field against what we were given, and the
// descrambling that follows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PortalBytes.h"
#include "portal/HXIsHGMInstalledFunc.h"
#include "portal/HXSimpleStream.h"
#include "portal/StreamCryptor.h"

namespace kdtest {
namespace {

// The object header, body length 8, result 1 and installed 1: 16 payload bytes.
const Bytes kInstalledReply = {0x01, 0x01, 0x6F, 0x66, 0x08, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0};

// Leaves 10 spare bytes for the cipher; the whole plain.size() + 10 bytes are returned, so 12
// plain bytes become the 22 seen in the request envelope.
Bytes Scrambled(const Bytes& plain) {
  Bytes data = plain;
  data.resize(plain.size() + 10);
  uint32_t length = static_cast<uint32_t>(plain.size());
  CStreamCryptor_v1().Encrypt(data.data(), static_cast<uint32_t>(data.size()), length);
  return data;
}

TEST(ReplyEnvelope, TheTwentyEightByteCipherZeroReplyIsDecodedUnchanged) {
  const Bytes envelope = Envelope(kHeader0, kInstalledReply, kTrailer0);
  ASSERT_EQ(envelope.size(), 28u);
  // 28 = 8 header + 16 payload + 4 trailer, so the length field reads 0x10.
  EXPECT_EQ(Bytes(envelope.begin(), envelope.begin() + 8), (Bytes{0x34, 0xCA, 0x1F, 0x00, 0x10, 0, 0, 0}));
  EXPECT_EQ(Bytes(envelope.end() - 4, envelope.end()), (Bytes{0x9E, 0x11, 0x8A, 0x00}));

  CHXSimpleStream stream;
  ASSERT_EQ(stream.AttachReply(envelope.data(), envelope.size()), 1);
  EXPECT_EQ(stream.CipherId(), 0);
  EXPECT_EQ(Bytes(stream.Data() + 8, stream.Data() + 8 + stream.Length()), kInstalledReply);
  CHXIsHGMInstalledFunc f;
  ASSERT_EQ(f.Deserialize(stream), 1);
  EXPECT_EQ(f.Result(), 1u);
  EXPECT_EQ(f.m_nInstalled, 1u);
}

// The cipher-1 magics tell AttachReply to descramble the payload in place.
TEST(ReplyEnvelope, ACipherOneReplyIsDescrambledBeforeDecoding) {
  const Bytes envelope = Envelope(kHeader1, Scrambled(kInstalledReply), kTrailer1);
  CHXSimpleStream stream;
  ASSERT_EQ(stream.AttachReply(envelope.data(), envelope.size()), 1);
  EXPECT_EQ(stream.CipherId(), 1);
  EXPECT_EQ(Bytes(stream.Data() + 8, stream.Data() + 8 + stream.Length()), kInstalledReply);
}

TEST(ReplyEnvelope, ACipherOneReplyThatFailsDescramblingIsLeftAsReceived) {
  Bytes scrambled = Scrambled(kInstalledReply);
  // Corrupting one scrambled byte makes descrambling fail; the reply is still attached, but its
  // bytes are not a decodable object.
  scrambled[0] ^= 1;
  const Bytes envelope = Envelope(kHeader1, scrambled, kTrailer1);
  CHXSimpleStream stream;
  ASSERT_EQ(stream.AttachReply(envelope.data(), envelope.size()), 1);
  EXPECT_EQ(Bytes(stream.Data() + 8, stream.Data() + 8 + stream.Length()), scrambled);
  CHXIsHGMInstalledFunc f;
  EXPECT_EQ(f.Deserialize(stream), 0);
  EXPECT_EQ(f.Result(), 0u);
}

// Writes each word least significant byte first, and wraps a payload as header word, payload byte
// count, payload, trailer word, checking nothing.
TEST(ReplyEnvelope, RefusedEnvelopesLeaveTheStreamEmpty) {
  struct Case {
    const char* name;
    Bytes envelope;
    size_t available;  // 0: the envelope's size
  };
  Bytes lengthPastBuffer = Envelope(kHeader0, kInstalledReply, kTrailer0);
  lengthPastBuffer[4] = 0x11;  // claims 17 bytes; the trailer word would end past the 28 given
  Bytes wrappingLength = Envelope(kHeader0, kInstalledReply, kTrailer0);
  std::memset(wrappingLength.data() + 4, 0xFF, 4);  // N + 12 wraps around 32 bits
  const Case cases[] = {
      {"v1 header with v0 trailer", Envelope(kHeader1, Scrambled(kInstalledReply), kTrailer0), 0},
      {"unknown header magic", Envelope(0x12345678, kInstalledReply, kTrailer0), 0},
      {"length past the caller's buffer", lengthPastBuffer, 0},
      {"length that wraps", wrappingLength, 0},
      {"fewer than 12 bytes available", Envelope(kHeader0, {}, kTrailer0), 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // copied into a block of exactly the size given, so that ASan sees any read past it
    const size_t available = c.available ? c.available : c.envelope.size();
    std::unique_ptr<uint8_t[]> block(new uint8_t[available]);
    std::memcpy(block.get(), c.envelope.data(), available);
    // The stream starts with its own 64-byte block, so a refusal must also leave Data() null, not
    // keep the old block.
    CHXSimpleStream stream(64);
    EXPECT_EQ(stream.AttachReply(block.get(), available), 0);
    EXPECT_FALSE(stream.IsValid());
    EXPECT_EQ(stream.Data(), nullptr);
    CHXIsHGMInstalledFunc f;
    EXPECT_EQ(f.Deserialize(stream), 0);
  }
  CHXSimpleStream stream;
  EXPECT_EQ(stream.AttachReply(nullptr), 0);
}

TEST(ReplyEnvelope, RequestEnvelopeCarriesMagicsLengthAndTheScrambledPayload) {
  CHXSimpleStream stream(1024);
  CHXIsHGMInstalledFunc f;
  f.SetDirection(CHXFunc::kEncoding);
  f.Serialize(stream);
  // The payload is scrambled before FinishEnvelope writes the magics and length around it.
  ASSERT_EQ(stream.ApplyCipher(1), 1);
  const uint8_t* envelope = stream.FinishEnvelope();
  ASSERT_NE(envelope, nullptr);
  const Bytes bytes(envelope, envelope + stream.Length() + 12);
  ASSERT_EQ(bytes.size(), 34u);
  // The length field is 0x16 = 22: the 12-byte request plus the cipher's 10 extra bytes, giving 34
  // bytes in all.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0x2A, 0xC3, 0x98, 0x0A, 0x16, 0, 0, 0}));
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x12, 0x9E, 0x0A, 0x82}));
  Bytes payload(bytes.begin() + 8, bytes.end() - 4);
  uint32_t length = 22;
  ASSERT_EQ(CStreamCryptor_v1().Decrypt(payload.data(), 22, length), 0);
  EXPECT_EQ(Bytes(payload.begin(), payload.begin() + length),
            (Bytes{0x01, 0x01, 0x6F, 0x66, 0x04, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ReplyEnvelope, AStreamThatLostAWriteIsNeverScrambledOrFinished) {
  CHXSimpleStream stream;  // no block: a write of 4 GiB cannot be had
  ASSERT_FALSE(stream.Reserve(0xFFFFFFF8u));
  EXPECT_TRUE(stream.LostWrite());
  CHXSerializableEncoder encoder(stream);
  // After the lost write, the stream holds only what was written after it, so it is refused both
  // scrambling and finishing even though IsValid() is true again.
  encoder.Write32(1);  // a later write starts a new block...
  EXPECT_TRUE(stream.IsValid());
  EXPECT_EQ(stream.ApplyCipher(1), 0);  // ...but what it holds is half an object
  EXPECT_EQ(stream.FinishEnvelope(), nullptr);
}

}  // namespace
}  // namespace kdtest

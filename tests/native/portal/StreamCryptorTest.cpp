// The payload ciphers: check value, the cipher-1 layout, and descrambling of damaged or short
// payloads.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PortalBytes.h"
#include "portal/StreamCryptor.h"
#include "portal/StreamCryptorRegistry.h"

namespace kdtest {
namespace {

using kd::portal::StreamCheckValue;

Bytes Plain20() {
  Bytes plain(20);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7 + 3);
  return plain;
}

Bytes Scramble(const Bytes& plain) {
  Bytes data = plain;
  data.resize(plain.size() + 10);
  uint32_t length = static_cast<uint32_t>(plain.size());
  EXPECT_EQ(CStreamCryptor_v1().Encrypt(data.data(), static_cast<uint32_t>(data.size()), length), 0);
  EXPECT_EQ(length, plain.size() + 10);
  return data;
}

TEST(StreamCryptor, CheckValues) {
  const uint8_t abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(StreamCheckValue(abc, 3), 0x01F2);
  EXPECT_EQ(StreamCheckValue(nullptr, 0), 0x01FE);
}

TEST(StreamCryptor, TwentyBytesBecomeThirtyWithTheLayoutOfCipherOne) {
  const Bytes sent = Scramble(Plain20());
  EXPECT_EQ(sent[26], 0x01);  // cipher id at n + 6
  EXPECT_EQ(sent[28] | sent[29] << 8, StreamCheckValue(sent.data(), 28));
  // the key, most significant byte first at n + 1, and the last chained byte comes first
  const uint32_t key = uint32_t{sent[21]} << 24 | sent[22] << 16 | sent[23] << 8 | sent[24];
  EXPECT_LE(key, 32767u);
  const Bytes plain = Plain20();
  uint8_t p = 0, last = 0;
  for (uint8_t b : plain) last = p = static_cast<uint8_t>(b ^ static_cast<uint8_t>(key) ^ p);
  EXPECT_EQ(sent[0], last);
}

TEST(StreamCryptor, TwoScramblingsDifferButDescrambleAlike) {
  const Bytes a = Scramble(Plain20());
  const Bytes b = Scramble(Plain20());
  EXPECT_NE(a, b);
  for (Bytes data : {a, b}) {
    uint32_t length = 30;
    ASSERT_EQ(CStreamCryptor_v1().Decrypt(data.data(), 30, length), 0);
    EXPECT_EQ(length, 20u);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 20), Plain20());
  }
}

TEST(StreamCryptor, DamagedPayloadsAreRefusedAndLeftAsReceived) {
  struct Case {
    const char* name;
    int byte;
    int32_t status;
  };
  // Flipping a chained byte breaks the check value; rewriting the id with a matching check value
  // passes the check and fails on the id. The check value is weak (it ORs the XOR of the bytes
  // into the doubled sum), so for some random scramblings a flipped bit does not change it:
  // scramble again until the damage shows, as the case is about a check value that no longer matches.
  for (const Case& c : {Case{"chained byte", 3, -2}, Case{"cipher id", 26, -3}}) {
    SCOPED_TRACE(c.name);
    Bytes data;
    for (int attempt = 0; attempt < 100; ++attempt) {
      data = Scramble(Plain20());
      data[c.byte] ^= 0x40;
      if (c.status != -2 || StreamCheckValue(data.data(), 28) != (data[28] | data[29] << 8)) break;
    }
    if (c.status == -2) ASSERT_NE(StreamCheckValue(data.data(), 28), data[28] | data[29] << 8);
    if (c.status == -3) {
      const uint16_t check = StreamCheckValue(data.data(), 28);
      data[28] = static_cast<uint8_t>(check);
      data[29] = static_cast<uint8_t>(check >> 8);
    }
    const Bytes before = data;
    uint32_t length = 30;
    EXPECT_EQ(CStreamCryptor_v1().Decrypt(data.data(), 30, length), c.status);
    EXPECT_EQ(length, 30u);
    EXPECT_EQ(data, before);
  }
}

TEST(StreamCryptor, PayloadsShorterThanTenBytesAreRefusedWithoutReadingOutside) {
  for (uint32_t n = 0; n < 10; ++n) {
    SCOPED_TRACE(n);
    // exactly n bytes on the heap, shaped so that the check value would match where possible
    std::unique_ptr<uint8_t[]> data(new uint8_t[n ? n : 1]);
    for (uint32_t i = 0; i + 2 < n; ++i) data[i] = 1;
    if (n >= 2) {
      const uint16_t check = StreamCheckValue(data.get(), n - 2);
      data[n - 2] = static_cast<uint8_t>(check);
      data[n - 1] = static_cast<uint8_t>(check >> 8);
    }
    uint32_t length = n;
    EXPECT_EQ(CStreamCryptor_v1().Decrypt(data.get(), n, length), -2);
    EXPECT_EQ(length, n);
  }
}

TEST(StreamCryptor, EncryptWithoutRoomFails) {
  Bytes data(29);
  uint32_t length = 20;
  EXPECT_EQ(CStreamCryptor_v1().Encrypt(data.data(), 29, length), -4);
  EXPECT_EQ(length, 20u);
}

TEST(StreamCryptor, RegistryKnowsBothCiphersByIdAndMagic) {
  const CStreamCryptorRegistry& registry = CStreamCryptorRegistry::Get();
  EXPECT_EQ(registry.GetDefaultId(), 1);
  ASSERT_NE(registry.FindById(0), nullptr);
  EXPECT_EQ(registry.FindById(0)->GetTrailerMagic(), kTrailer0);
  EXPECT_EQ(registry.FindByHeaderMagic(kHeader1), registry.FindById(1));
  EXPECT_EQ(registry.FindByHeaderMagic(kHeader0), registry.FindById(0));
  EXPECT_EQ(registry.FindById(2), nullptr);
  EXPECT_EQ(registry.FindByHeaderMagic(kTrailer1), nullptr);
}

}  // namespace
}  // namespace kdtest

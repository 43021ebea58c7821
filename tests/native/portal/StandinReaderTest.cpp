// The stand-in library's strict request reader against the launcher's real requests, and the
// launcher's reply handling against the stand-in's replies: each side checks the other.
#include <gtest/gtest.h>

#include <string>

#include "PortalBytes.h"
#include "ReplyWriter.h"
#include "RequestReader.h"
#include "portal/HXExecuteHGMPatcherFunc.h"
#include "portal/HXIsHGMInstalledFunc.h"
#include "portal/HXSetLocaleFunc.h"
#include "portal/StreamCryptor.h"

namespace kdtest {
namespace {

Bytes RequestEnvelope(CHXFunc& f) {
  CHXSimpleStream stream(1024);
  f.SetDirection(CHXFunc::kEncoding);
  f.Serialize(stream);
  EXPECT_EQ(stream.ApplyCipher(1), 1);
  const uint8_t* envelope = stream.FinishEnvelope();
  return Bytes(envelope, envelope + stream.Length() + 12);
}

TEST(StandinReader, AcceptsTheLaunchersThreeRequests) {
  CHXSetLocaleFunc locale(768, 600);
  hxco::ReadOutcome read = hxco::ReadRequest(0x2104, 1, RequestEnvelope(locale).data(), RequestEnvelope(locale).size());
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.request.fields, (decltype(read.request.fields){{"locale", "768"}, {"region", "600"}}));

  CHXIsHGMInstalledFunc installed;
  const Bytes installedEnvelope = RequestEnvelope(installed);
  read = hxco::ReadRequest(0x8017, 1, installedEnvelope.data(), installedEnvelope.size());
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.request.fields.empty());

  const std::string address(40000, 'p');
  CHXExecuteHGMPatcherFunc patch({.gameCode = 83894791,
                                  .patchAddress = address,
                                  .directory = "C:\\K\xe4rdune",
                                  .commandLine = "Upgrader.exe x",
                                  .thirdOption = 1});
  const Bytes patchEnvelope = RequestEnvelope(patch);
  read = hxco::ReadRequest(0x8015, 1, patchEnvelope.data(), patchEnvelope.size());
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(read.request.fields.size(), 11u);
  EXPECT_EQ(read.request.fields[0].second, "83894791");
  EXPECT_EQ(read.request.fields[1].second, std::string(32766, 'p'));
  EXPECT_EQ(read.request.fields[2].second, "C:\\K\xc3\xa4rdune");  // Latin-1 a-umlaut as UTF-8
  EXPECT_EQ(read.request.fields[6].second, "1");
}

TEST(StandinReader, RefusesEveryDeviationWithItsReason) {
  CHXIsHGMInstalledFunc installed;
  const Bytes good = RequestEnvelope(installed);
  struct Case {
    const char* reason;
    uint32_t code;
    uint32_t cipher;
    Bytes envelope;
  };
  auto with = [&](size_t at, uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  // a plain object with a wrong header word, scrambled properly
  auto scrambled = [](Bytes plain) {
    plain.resize(plain.size() + 10);
    uint32_t n = static_cast<uint32_t>(plain.size() - 10);
    CStreamCryptor_v1().Encrypt(plain.data(), static_cast<uint32_t>(plain.size()), n);
    return Envelope(kHeader1, plain, kTrailer1);
  };
  const Case cases[] = {
      {"", 0x8017, 1, good},
      {"unknown-function-code", 0x1234, 1, good},
      {"cipher-argument", 0x8017, 0, good},
      {"header-magic", 0x8017, 1, Envelope(kHeader0, Bytes(good.begin() + 8, good.end() - 4), kTrailer1)},
      {"trailer-magic", 0x8017, 1, Envelope(kHeader1, Bytes(good.begin() + 8, good.end() - 4), kTrailer0)},
      {"check-value", 0x8017, 1, with(9, good[9] ^ 1)},
      {"length", 0x8017, 1, with(4, 0x17)},
      {"object-header", 0x8017, 1, scrambled({0x02, 0x01, 0x6F, 0x66, 4, 0, 0, 0, 0, 0, 0, 0})},
      {"body-length", 0x8017, 1, scrambled({0x01, 0x01, 0x6F, 0x66, 8, 0, 0, 0, 0, 0, 0, 0})},
      {"trailing-bytes", 0x8017, 1, scrambled({0x01, 0x01, 0x6F, 0x66, 5, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"field", 0x2104, 1, scrambled({0x01, 0x01, 0x6F, 0x66, 8, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0})},
      {"field", 0x8015, 1, scrambled({0x01, 0x01, 0x6F, 0x66, 10, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x05, 0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const hxco::ReadOutcome read = hxco::ReadRequest(c.code, c.cipher, c.envelope.data(), c.envelope.size());
    EXPECT_EQ(read.ok, std::string(c.reason).empty());
    EXPECT_STREQ(read.error, c.reason);
  }
}

TEST(StandinReader, ItsRepliesDecodeInTheLauncherUnderBothCiphers) {
  for (int cipher : {0, 1}) {
    SCOPED_TRACE(cipher);
    const Bytes reply = hxco::BuildReply(0x8017, {1, 1}, cipher, 12345);
    EXPECT_EQ(reply.size(), cipher ? 38u : 28u);
    CHXSimpleStream stream;
    ASSERT_EQ(stream.AttachReply(reply.data(), reply.size()), 1);
    CHXIsHGMInstalledFunc f;
    ASSERT_EQ(f.Deserialize(stream), 1);
    EXPECT_EQ(f.Result(), 1u);
    EXPECT_EQ(f.m_nInstalled, 1u);
  }
}

}  // namespace
}  // namespace kdtest

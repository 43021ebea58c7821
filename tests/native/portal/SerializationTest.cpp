// Objects on the wire: the launcher's requests byte for byte, text encodings, nested base parts,
// bodies longer than the reader knows and objects of another class.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "PortalBytes.h"
#include "portal/HXExecuteHGMPatcherFunc.h"
#include "portal/HXIsHGMInstalledFunc.h"
#include "portal/HXObjectList.h"
#include "portal/HXSetLocaleFunc.h"

namespace kdtest {
namespace {

Bytes Payload(const CHXSimpleStream& s) { return Bytes(s.Data() + 8, s.Data() + 8 + s.Length()); }

Bytes Request(CHXFunc& f) {
  CHXSimpleStream stream(1024);
  f.SetDirection(CHXFunc::kEncoding);
  f.Serialize(stream);
  return Payload(stream);
}

// A stream that holds `payload` as a reply does, ready for decoding.
struct ReplyStream {
  explicit ReplyStream(const Bytes& payload) : envelope(Envelope(kHeader0, payload, kTrailer0)) {
    stream.Borrow(envelope.data(), static_cast<uint32_t>(payload.size()));
  }
  Bytes envelope;
  CHXSimpleStream stream;
};

TEST(Requests, SetLocaleAndIsHGMInstalledPayloadsAreExact) {
  CHXSetLocaleFunc locale(768, 600);
  EXPECT_EQ(Request(locale), (Bytes{0x01, 0x01, 0x6F, 0x66, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x58, 0x02, 0x00, 0x00}));
  CHXIsHGMInstalledFunc installed;
  EXPECT_EQ(Request(installed), (Bytes{0x01, 0x01, 0x6F, 0x66, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(Requests, PatchRequestWritesElevenFieldsAndRoundTrips) {
  CHXExecuteHGMPatcherFunc sent({.gameCode = 0x05002207,
                                 .patchAddress = "http://patch/x",
                                 .directory = "C:\\Game",
                                 .commandLine = "Upgrader.exe -hxl",
                                 .thirdOption = 1});
  const Bytes payload = Request(sent);
  // header, body length, target key, game code, then "http://patch/x" as 14 units
  ASSERT_GE(payload.size(), 17u);
  EXPECT_EQ(Bytes(payload.begin() + 12, payload.begin() + 17), (Bytes{0x07, 0x22, 0x00, 0x05, 14 * 4}));
  // the two empty texts are single 00 bytes: short text before the fourth option, long text
  // before the fifth, which ends the body
  EXPECT_EQ(Bytes(payload.end() - 10, payload.end()), (Bytes{0x00, 0, 0, 0, 0, 0x00, 0, 0, 0, 0}));

  ReplyStream reply(payload);
  CHXExecuteHGMPatcherFunc read({.firstOption = 9,
                                 .secondOption = 9,
                                 .thirdOption = 9,
                                 .shortText = "x",
                                 .fourthOption = 9,
                                 .longText = "x",
                                 .fifthOption = 9});
  read.SetDirection(CHXFunc::kEncoding);
  ASSERT_EQ(read.Deserialize(reply.stream), 1);
  EXPECT_EQ(read.m_nGameCode, 0x05002207u);
  EXPECT_STREQ(read.m_szPatchAddress, "http://patch/x");
  EXPECT_STREQ(read.m_szDirectory, "C:\\Game");
  EXPECT_STREQ(read.m_szCommandLine, "Upgrader.exe -hxl");
  EXPECT_EQ((std::array{read.m_nFirstOption, read.m_nSecondOption, read.m_nThirdOption, read.m_nFourthOption,
                        read.m_nFifthOption}),
            (std::array<uint32_t, 5>{1, 0, 1, 0, 0}));
  EXPECT_STREQ(read.m_szShortText, "");
  EXPECT_STREQ(read.m_szLongText, "");
  EXPECT_EQ(reply.stream.Position(), reply.stream.PayloadEnd());
}

TEST(Requests, AFortyThousandBytePatchAddressIsSentAsItsFirst32766Bytes) {
  std::string address(40000, 'a');
  for (size_t i = 0; i < address.size(); ++i) address[i] = static_cast<char>('a' + i % 26);
  CHXExecuteHGMPatcherFunc sent({.gameCode = 74247, .patchAddress = address});
  const Bytes payload = Request(sent);
  // 16,383 < 32,766 units: the 4-byte count form
  EXPECT_EQ(Bytes(payload.begin() + 16, payload.begin() + 20), (Bytes{0xFA, 0xFF, 0x01, 0x00}));
  std::string units;
  for (size_t i = 20; i < 20 + 2 * 32766; i += 2) {
    ASSERT_EQ(payload[i + 1], 0);
    units.push_back(static_cast<char>(payload[i]));
  }
  EXPECT_EQ(units, address.substr(0, 32766));
  // then three empty texts and five options: directory, command line, 3 options, short text,
  // option, long text, option
  EXPECT_EQ(payload.size(), 20 + 2 * 32766 + 1 + 1 + 12 + 1 + 4 + 1 + 4);
}

TEST(Requests, EmptyAbsentAndNullTextsAllEncodeAsOneZeroByte) {
  CHXSimpleStream stream(64);
  CHXSerializableEncoder encoder(stream);
  encoder.WriteWide(u"");
  encoder.WriteWide({});
  encoder.WriteAnsi(nullptr);
  encoder.WriteAnsi("");
  encoder.WriteBytes(nullptr, 7);
  EXPECT_EQ(Payload(stream), (Bytes{0, 0, 0, 0, 0}));
}

TEST(Requests, SixtyFourBitFieldsAreLowWordFirstAndSignExtended) {
  CHXSimpleStream stream(64);
  CHXSerializableEncoder encoder(stream);
  encoder.Write64(0x1122334455667788ull);
  encoder.WriteInt32As64(-2);
  EXPECT_EQ(Payload(stream), (Bytes{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0xFF, 0xFF}));
}

TEST(Requests, StreamGrowsPageByPageAndKeepsRoomForTheTrailer) {
  CHXSimpleStream stream(1024);
  EXPECT_EQ(stream.Capacity(), 4096u);
  CHXSerializableEncoder encoder(stream);
  for (int i = 0; i < 1021; ++i) encoder.Write32(static_cast<uint32_t>(i));  // 8 + 4084 = 4092 = capacity - 4
  EXPECT_EQ(stream.Capacity(), 4096u);
  encoder.Write8(0xAB);
  EXPECT_EQ(stream.Capacity(), 8192u);
  EXPECT_EQ(stream.Length(), 4085u);
  EXPECT_EQ(stream.Data()[8 + 4 * 1020], 0xFC);  // earlier bytes survived the move
}

TEST(Replies, IsHGMInstalledReplyGivesResultThenFlag) {
  ReplyStream reply({0x01, 0x01, 0x6F, 0x66, 0x08, 0, 0, 0, 0x01, 0, 0, 0, 0x07, 0, 0, 0});
  CHXIsHGMInstalledFunc f;
  ASSERT_EQ(f.Deserialize(reply.stream), 1);
  EXPECT_EQ(f.Result(), 1u);
  EXPECT_EQ(f.m_nInstalled, 7u);
}

TEST(Replies, EightUnknownBodyBytesAreSkippedAndTheNextObjectStartsAfterThem) {
  // A SetLocale reply (result only) with 8 more body bytes, then a second reply.
  const Bytes payload = {0x01, 0x01, 0x6F, 0x66, 0x0C, 0, 0, 0, 0x05, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE,
                         0xEE, 0xEE, 0xEE, 0xEE, 0x01, 0x01, 0x6F, 0x66, 0x04, 0, 0, 0, 0x09, 0, 0, 0};
  ReplyStream reply(payload);
  CHXSetLocaleFunc first(0, 0), second(0, 0);
  ASSERT_EQ(first.Deserialize(reply.stream), 1);
  EXPECT_EQ(first.Result(), 5u);
  EXPECT_EQ(reply.stream.Position(), 8u + 20);
  ASSERT_EQ(second.Deserialize(reply.stream), 1);
  EXPECT_EQ(second.Result(), 9u);
}

TEST(Replies, AShortBodyGivesZeroForMissingFieldsWithoutReadingTheNextObject) {
  // Body of 4 bytes: the installed flag is missing; the next object's header must not be read.
  ReplyStream reply({0x01, 0x01, 0x6F, 0x66, 0x04, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0x01, 0x6F, 0x66});
  CHXIsHGMInstalledFunc f;
  f.m_nInstalled = 77;
  ASSERT_EQ(f.Deserialize(reply.stream), 1);
  EXPECT_EQ(f.Result(), 1u);
  EXPECT_EQ(f.m_nInstalled, 0u);
  EXPECT_EQ(reply.stream.Position(), 12u + 8);
}

TEST(Replies, AnObjectOfAnotherClassLeavesTheFunctionObjectAndPositionUnchanged) {
  ReplyStream reply({0x01, 0x01, 0x6F, 0x65, 0x08, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0});
  CHXIsHGMInstalledFunc f;
  f.SetResult(42);
  f.m_nInstalled = 43;
  EXPECT_EQ(f.Deserialize(reply.stream), 0);
  EXPECT_EQ(f.Result(), 42u);
  EXPECT_EQ(f.m_nInstalled, 43u);
  EXPECT_EQ(reply.stream.Position(), 8u);
}

TEST(Replies, FlagTwoMakesTheReaderExpectTheBasePartAsANestedObject) {
  // outer header flag 2; body = nested CHXFunc object (result 1), then the installed flag 1
  ReplyStream reply({0x02, 0x01, 0x6F, 0x66, 0x10, 0, 0, 0,                   // outer
                     0x01, 0x01, 0x6F, 0x66, 0x04, 0, 0, 0, 0x01, 0, 0, 0,  // nested base part
                     0x01, 0, 0, 0});
  CHXIsHGMInstalledFunc f;
  ASSERT_EQ(f.Deserialize(reply.stream), 1);
  EXPECT_EQ(f.Result(), 1u);
  EXPECT_EQ(f.m_nInstalled, 1u);
  EXPECT_EQ(reply.stream.Position(), reply.stream.PayloadEnd());

  // and a writer with flag 2 produces exactly that shape
  CHXIsHGMInstalledFunc nested(CHXSerializable::kFlagNested);
  nested.SetResult(1);
  nested.m_nInstalled = 1;
  CHXSimpleStream out(64);
  nested.Serialize(out);
  Bytes expected(reply.envelope.begin() + 8, reply.envelope.end() - 4);
  expected[0] = 0x02;  // the nested part carries the same header fields
  expected[8] = 0x02;
  EXPECT_EQ(Payload(out), expected);
}

TEST(Replies, CopyFromCarriesEveryField) {
  CHXSetLocaleFunc source(768, 600);
  source.SetDirection(CHXFunc::kEncoding);
  CHXSetLocaleFunc copy(0, 0);
  copy.SetDirection(CHXFunc::kEncoding);
  ASSERT_EQ(copy.CopyFrom(source), 1);
  EXPECT_EQ(copy.m_nLocale, 768u);
  EXPECT_EQ(copy.m_nRegion, 600u);
  EXPECT_STREQ(copy.GetClassName(), "CHXSetLocaleFunc");
}

// A small data class of the library's kind, used as a list element.
struct Entry : CHXSerializable {
  Entry() : CHXSerializable(0x6C65, 1, kFlagInline) {}  // "le"
  uint32_t value = 0;
  void EncodeBody(CHXSerializableEncoder& e, CHXSimpleStream&) override { e.Write32(value); }
  int DecodeBody(CHXSerializableDecoder& d, CHXSimpleStream&) override {
    value = d.Read32();
    return 1;
  }
  void Serialize(CHXSimpleStream& s) override { WriteObject(s, [&](CHXSerializableEncoder& e) { Entry::EncodeBody(e, s); }); }
  int Deserialize(CHXSimpleStream& s) override {
    return ReadObject(s, [&](CHXSerializableDecoder& d) { return Entry::DecodeBody(d, s); });
  }
};

TEST(ObjectLists, RoundTripAndAHugeCountIsBoundedByWhatThePayloadHolds) {
  std::vector<Entry> sent(2);
  sent[0].value = 11;
  sent[1].value = 22;
  CHXSimpleStream stream(64);
  {
    CHXSerializableEncoder encoder(stream);
    WriteObjectList(encoder, stream, sent);
  }
  EXPECT_EQ(stream.Length(), 4u + 2 * 12);

  Bytes payload(stream.Data() + 8, stream.Data() + 8 + stream.Length());
  ReplyStream reply(payload);
  // an object decoder not yet opened reads up to the payload end
  CHXSerializableDecoder decoder(reply.stream);
  std::vector<Entry> read;
  ReadObjectList(decoder, reply.stream, read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].value, 22u);

  payload[0] = payload[1] = payload[2] = payload[3] = 0xFF;  // 4 billion elements claimed
  ReplyStream hostile(payload);
  CHXSerializableDecoder hostileDecoder(hostile.stream);
  ReadObjectList(hostileDecoder, hostile.stream, read);
  EXPECT_LE(read.size(), payload.size() / 8);
  EXPECT_EQ(read[0].value, 11u);
}

// An object whose body is one list of entries.
struct Holder : CHXSerializable {
  Holder() : CHXSerializable(0x686C, 1, kFlagInline) {}  // "hl"
  std::vector<Entry> entries;
  void EncodeBody(CHXSerializableEncoder& e, CHXSimpleStream& s) override { WriteObjectList(e, s, entries); }
  int DecodeBody(CHXSerializableDecoder& d, CHXSimpleStream& s) override {
    ReadObjectList(d, s, entries);
    return 1;
  }
  void Serialize(CHXSimpleStream& s) override { WriteObject(s, [&](CHXSerializableEncoder& e) { Holder::EncodeBody(e, s); }); }
  int Deserialize(CHXSimpleStream& s) override {
    return ReadObject(s, [&](CHXSerializableDecoder& d) { return Holder::DecodeBody(d, s); });
  }
};

// A large element: 256 words, so its smallest encoding is 8 + 1,024 bytes.
struct Wide : CHXSerializable {
  Wide() : CHXSerializable(0x7764, 1, kFlagInline) {}  // "dw"
  std::array<uint32_t, 256> words{};
  void EncodeBody(CHXSerializableEncoder& e, CHXSimpleStream&) override {
    for (uint32_t w : words) e.Write32(w);
  }
  int DecodeBody(CHXSerializableDecoder& d, CHXSimpleStream&) override {
    for (uint32_t& w : words) w = d.Read32();
    return 1;
  }
  void Serialize(CHXSimpleStream& s) override { WriteObject(s, [&](CHXSerializableEncoder& e) { Wide::EncodeBody(e, s); }); }
  int Deserialize(CHXSimpleStream& s) override {
    return ReadObject(s, [&](CHXSerializableDecoder& d) { return Wide::DecodeBody(d, s); });
  }
};

Bytes EntryObject(uint32_t value) {
  Bytes out = {0x01, 0x01, 0x65, 0x6C, 0x04, 0, 0, 0};
  AppendLe32(out, value);
  return out;
}

TEST(ObjectLists, ACountAboveTheElementsPresentGivesOnlyThoseElements) {
  Bytes payload;
  AppendLe32(payload, 5);
  for (uint32_t v : {11u, 22u}) {
    const Bytes e = EntryObject(v);
    payload.insert(payload.end(), e.begin(), e.end());
  }
  payload.insert(payload.end(), 16, 0);  // room for more, but no object in it
  ReplyStream reply(payload);
  CHXSerializableDecoder decoder(reply.stream);
  std::vector<Entry> read;
  ReadObjectList(decoder, reply.stream, read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].value, 11u);
  EXPECT_EQ(read[1].value, 22u);
}

TEST(ObjectLists, ElementsAreNeverTakenFromBeyondTheBodyThatHoldsTheList) {
  // a holder whose body is count 3 and two entries; a third entry follows the holder
  Bytes payload = {0x01, 0x01, 0x6C, 0x68};
  AppendLe32(payload, 4 + 2 * 12);
  AppendLe32(payload, 3);
  for (uint32_t v : {11u, 22u, 33u}) {
    const Bytes e = EntryObject(v);
    payload.insert(payload.end(), e.begin(), e.end());
  }
  ReplyStream reply(payload);
  Holder holder;
  ASSERT_EQ(holder.Deserialize(reply.stream), 1);
  ASSERT_EQ(holder.entries.size(), 2u);
  EXPECT_EQ(holder.entries[1].value, 22u);
  EXPECT_EQ(reply.stream.Position(), 8u + 8 + 28);  // the third entry is the next object
}

TEST(ObjectLists, AHugeCountOfALargeElementIsBoundedByItsSmallestEncoding) {
  // 64 KiB of 8-byte headers with empty bodies: each decodes, but no writer of this class
  // writes fewer than 1,032 bytes, so the count may not exceed what the body holds of those.
  Bytes payload;
  AppendLe32(payload, 0xFFFFFFFF);
  while (payload.size() + 8 <= 65536) payload.insert(payload.end(), {0x01, 0x01, 0x64, 0x77, 0, 0, 0, 0});
  ReplyStream reply(payload);
  CHXSerializableDecoder decoder(reply.stream);
  std::vector<Wide> read;
  ReadObjectList(decoder, reply.stream, read);
  EXPECT_LE(read.size(), (payload.size() - 4) / 1032);
}

}  // namespace
}  // namespace kdtest

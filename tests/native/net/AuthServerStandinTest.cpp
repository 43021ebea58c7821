// The stand-in auth server reads the launcher's requests strictly and refuses near misses;
// its scenarios build the packets the Wine tests rely on.
#include <gtest/gtest.h>

#include "RequestDecoder.h"
#include "Scenario.h"
#include "net/AuthRequests.h"
#include "net/StartReply.h"

namespace kdtest {
namespace {

using kd::authserver::Bytes;
using kd::authserver::DecodeRequest;

// Cuts off the first 8 bytes of the packed message, its header, so that DecodeRequest gets only
// the payload; the type is passed to it as a separate argument.
Bytes PayloadOf(const kd::net::CMsge& message) {
  return Bytes(message.GetPacket() + 8, message.GetPacket() + message.GetPacketSize());
}

// The decoded line lists the pairs in the order they sit in the payload. A space and any non-ASCII
// unit are written as %XX of their UTF-8 bytes, so "user é" reads as user%20%C3%A9. An empty
// password leaves "chUserPW=" with nothing after it.
TEST(AuthServerStandin, DecodesWhatTheLauncherSends) {
  kd::net::CMsge login;
  kd::net::BuildLoginRequest(login, u"user \x00E9", u"");
  EXPECT_EQ(DecodeRequest(0x4103, PayloadOf(login)).line,
            "login nUserNum=2735 nAuthType=1 nProVer=1028 chUserPW= chUserID=user%20%C3%A9");
  kd::net::CMsge bare;
  kd::net::BuildBareRequest(bare);
  EXPECT_EQ(DecodeRequest(0x410A, PayloadOf(bare)).line, "bare");
  kd::net::CMsge start;
  // 32 units is the longest text the start request accepts (RequestLayoutTest). The number is
  // printed signed.
  kd::net::BuildStartRequest(start, std::u16string(32, u'z'), -5);
  EXPECT_EQ(DecodeRequest(0x10000, PayloadOf(start)).line, "start text=" + std::string(32, 'z') + " number=-5");
}

TEST(AuthServerStandin, RefusesNearMisses) {
  kd::net::CMsge login;
  kd::net::BuildLoginRequest(login, u"u", u"p");
  Bytes trailing = PayloadOf(login);
  // The text is UTF-16, two bytes a unit, so these two pops remove exactly one unit.
  trailing.pop_back();
  trailing.pop_back();  // the last separator
  // Pairs are written last added first, so this order puts them on the wire as nUserNum,
  // nAuthType, nProVer, chUserID, chUserPW. Only the two text keys trade places, and every value
  // stays the same.
  kd::net::CMsge reordered;
  reordered.SetType(0x4103);
  reordered.AddText(u"chUserPW", u"p");
  reordered.AddText(u"chUserID", u"u");
  reordered.AddInt(u"nProVer", 1028);
  reordered.AddInt(u"nAuthType", 1);
  reordered.AddInt(u"nUserNum", 2735);
  reordered.Pack();
  kd::net::CMsge start;
  kd::net::BuildStartRequest(start, u"abc", 1);
  Bytes unterminated = PayloadOf(start);
  // The start payload repeats type and length in bytes 0–7, keeps its text in bytes 8–73 (33
  // units) and the number at 74. Filling 8–73 with 'a' leaves the text with no zero unit at all.
  for (size_t i = 8; i < 74; ++i) unterminated[i] = 'a';
  Bytes shortStart = PayloadOf(start);
  // A whole start payload is 78 bytes, so one pop gives the 77 of the case name.
  shortStart.pop_back();
  const struct {
    const char* name;
    int32_t type;
    Bytes payload;
  } cases[] = {
      {"login without its last separator", 0x4103, trailing},
      {"login keys out of order", 0x4103, PayloadOf(reordered)},
      {"bare with a payload", 0x410A, Bytes{0}},
      {"start text without terminator", 0x10000, unterminated},
      {"start of 77 bytes", 0x10000, shortStart},
      {"unknown type", 0x4242, Bytes{}},
  };
  // Each case is one step away from a valid request, and DecodeRequest must refuse every one of
  // them.
  for (const auto& c : cases) EXPECT_FALSE(DecodeRequest(c.type, c.payload).ok) << c.name;
}

TEST(AuthServerStandin, StartRepliesReadAsTheirKind) {
  const auto read = [](const std::string& kind, const std::string& arg) {
    return kd::net::ReadStartReply(kd::authserver::StartReplyPayload(kind, arg));
  };
  ASSERT_TRUE(read("allow", "0"));
  EXPECT_EQ(read("allow", "0")->result, 1);
  EXPECT_EQ(read("allow", "0")->redirectFlag, 0);
  // Per StartReplyTest, ReadStartReply returns nothing for fewer than 578 bytes, so a payload that
  // reads back as a reply is at least that long.
  EXPECT_EQ(read("limit", "")->errorCode, 20);
  EXPECT_EQ(read("patch", "http://p/x")->patchAddress, u"http://p/x");
  EXPECT_FALSE(read("short", ""));
}

TEST(AuthServerStandin, ScenarioLinesPerConnection) {
  const auto scenario = kd::authserver::ParseScenario(
      "connection 1\nreset\nconnection *\nstream 3 16642 12 # numbered\nwrite\nbogus line\n", 2);
  ASSERT_EQ(scenario.errors.size(), 1u);
  ASSERT_EQ(scenario.ActionsFor(1).size(), 1u);
  const auto& others = scenario.ActionsFor(2);
  ASSERT_EQ(others.size(), 2u);
  const Bytes& stream = others[0].bytes;
  // Three packets of 8 header bytes and 12 payload bytes each. The third starts at byte 40, so its
  // payload begins at 48.
  ASSERT_EQ(stream.size(), 3u * 20);
  // The third packet: connection 2, sequence 2.
  EXPECT_EQ(Bytes(stream.begin() + 48, stream.begin() + 56), (Bytes{2, 0, 0, 0, 2, 0, 0, 0}));
}

}  // namespace
}  // namespace kdtest

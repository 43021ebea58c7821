// The byte layouts of the requests the launcher sends.
#include <gtest/gtest.h>

#include <string>

#include "TestBytes.h"
#include "net/AuthRequests.h"

namespace kdtest {
namespace {

using kd::net::CMsge;

// Builds the expected login text in wire order, with each key and each value followed by a 0x0001
// unit.
std::u16string LoginText(const std::u16string& user, const std::u16string& password) {
  const std::u16string s = u"\x0001";
  return u"nUserNum" + s + u"2735" + s + u"nAuthType" + s + u"1" + s + u"nProVer" + s + u"1028" + s + u"chUserPW" +
         s + password + s + u"chUserID" + s + user + s;
}

TEST(LoginRequest, PairsComeLastAddedFirstWithTheExactLengths) {
  struct Case {
    std::u16string user, password;
    size_t units;
    int32_t length, packet;
  } const cases[] = {
      {u"u", u"p", 61, 122, 130},
      {u"", u"", 59, 118, 126},
      {u"\xD55C\xAE00", u"pw", 63, 126, 134},
  };
  for (const Case& c : cases) {
    CMsge message;
    ASSERT_EQ(kd::net::BuildLoginRequest(message, c.user, c.password), 1);
    const std::u16string text = LoginText(c.user, c.password);
    ASSERT_EQ(text.size(), c.units);
    Bytes expected = Header(0x4103, c.length);
    PutUtf16(expected, text);
    ASSERT_EQ(message.GetPacketSize(), c.packet);
    EXPECT_EQ(Bytes(message.GetPacket(), message.GetPacket() + message.GetPacketSize()), expected);
  }
}

TEST(LoginRequest, ACredentialThatDoesNotFitLeavesNothingToSend) {
  // A pair the text area refuses must not leave a request without that credential.
  const std::u16string overArea(CMsge::kTextUnits, u'x');
  struct Case {
    const char* name;
    std::u16string user, password;
  } const cases[] = {
      {"user ID refused by the text area", overArea, u"p"},
      {"password refused by the text area", u"u", overArea},
      {"payload over 4096 bytes", std::u16string(2100, u'x'), u"p"},
  };
  for (const Case& c : cases) {
    CMsge message;
    EXPECT_EQ(kd::net::BuildLoginRequest(message, c.user, c.password), 0) << c.name;
    EXPECT_EQ(message.GetPacketSize(), 0) << c.name;
  }
}

TEST(BareRequest, IsAnEightBytePacket) {
  CMsge message;
  ASSERT_EQ(kd::net::BuildBareRequest(message), 1);
  EXPECT_EQ(Bytes(message.GetPacket(), message.GetPacket() + message.GetPacketSize()), Header(0x410A, 0));
}

// 86 bytes are the 8-byte header and a 78-byte payload. The payload repeats type and length, then
// holds a 66-byte text area (32 units and a terminator), then the number at payload offset 74.
TEST(StartRequest, IsAlways86BytesWithTheTextTerminatedAndTheNumberAt74) {
  for (const std::u16string& text : {std::u16string(), std::u16string(u"abc"), std::u16string(32, u'\xAC00')}) {
    CMsge message;
    ASSERT_EQ(kd::net::BuildStartRequest(message, text, -123456), 1);
    ASSERT_EQ(message.GetPacketSize(), 86);
    Bytes expected = Header(0x10000, 78);
    PutLe32(expected, 0x10000);
    PutLe32(expected, 78);
    PutUtf16(expected, text);
    expected.resize(8 + 8 + 66, 0);  // terminator, then zero bytes
    PutLe32(expected, -123456);
    EXPECT_EQ(Bytes(message.GetPacket(), message.GetPacket() + 86), expected) << text.size();
  }
  CMsge empty;
  ASSERT_EQ(kd::net::BuildStartRequest(empty, u"", 1), 1);
  // With an empty text, the first text unit (packet bytes 16–17) is the zero terminator.
  EXPECT_EQ(empty.GetPacket()[16], 0);
  EXPECT_EQ(empty.GetPacket()[17], 0);
}

TEST(StartRequest, ATextOver32UnitsIsRefused) {
  CMsge message;
  // 33 units would leave no room for the terminator in the 66-byte area.
  EXPECT_EQ(kd::net::BuildStartRequest(message, std::u16string(33, u'a'), 1), 0);
  EXPECT_EQ(message.GetPacketSize(), 0);
}

}  // namespace
}  // namespace kdtest

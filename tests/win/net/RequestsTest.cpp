// The auth server requests on a real connection: what the stand-in server decodes from them,
// and its replies read back in the window, start replies of every kind included.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "net/AuthNotifications.h"
#include "net/AuthServerSession.h"
#include "net/NotificationTexts.h"
#include "net/NotificationWindow.h"
#include "net/StartReply.h"

namespace kdtest {
namespace {

using namespace kd::net;

// Reads a start reply from the bytes a WM_AUTH_PACKET carried, as a window would.
std::optional<StartReply> StartReplyOf(const Notification& packet) {
  CMsge message;
  // Bytes that FromPacket refuses give an empty result.
  if (!message.FromPacket(reinterpret_cast<const uint8_t*>(packet.bytes.data()), packet.bytes.size())) return {};
  // A packet of another type also gives an empty result, so callers test both failures through
  // has_value.
  if (message.GetType() != kStartReply) return {};
  return ReadStartReply(message);
}

TEST(Requests, LoginBareAndStartAreDecodedByTheServerAndAnswered) {
  NotificationWindow window;
  // The session gets the server's configuration text and this window's handle as the target for
  // the connection's notifications.
  AuthServerSession session("packet 16641 8\n", window.Handle());
  ASSERT_TRUE(session.Ready());
  CAuthServer& server = session.Server();
  // Each Send call returns a size. A start request gives 86 whatever its text, while the two
  // logins give 130 and 128.
  EXPECT_EQ(server.SendLoginRequest(u"u", u"p"), 130);
  EXPECT_EQ(server.SendLoginRequest(u"\xD55C", u""), 126 + 2);
  EXPECT_EQ(server.SendBareRequest(), 8);
  EXPECT_EQ(server.SendStartRequest(u"", 7), 86);
  EXPECT_EQ(server.SendStartRequest(std::u16string(32, u'x'), -1), 86);
  EXPECT_EQ(server.SendStartRequest(std::u16string(33, u'x'), 1), 0) << "a text over 32 units is refused";
  // The index checks further down depend on these six packets arriving in this order.
  ASSERT_TRUE(window.PumpUntil([&] { return window.Count(WM_AUTH_PACKET) == 6; }));
  // number=-1 is in the last request's log line, so once it appears every earlier request has been
  // logged.
  ASSERT_TRUE(session.Standin().WaitForLog("number=-1"));
  // There is no line for the refused 33-unit start request, and non-ASCII names show up
  // percent-encoded.
  const std::vector<std::string> expectedLog = {
      "conn=1 login nUserNum=2735 nAuthType=1 nProVer=1028 chUserPW=p chUserID=u",
      "conn=1 login nUserNum=2735 nAuthType=1 nProVer=1028 chUserPW= chUserID=%ED%95%9C",
      "conn=1 bare",
      "conn=1 start text= number=7",
      "conn=1 start text=" + std::string(32, 'x') + " number=-1",
  };
  auto log = session.Standin().Log();
  ASSERT_FALSE(log.empty());
  log.erase(log.begin());  // the accept line
  EXPECT_EQ(log, expectedLog);

  // packets[1] is read as the login reply, packets[3] by its type and packets[4] as the start
  // reply.
  const auto packets = window.Packets();
  EXPECT_EQ(packets[1].type, 0x4104);
  CMsge loginReply;
  // A result of 1 shows the login reply parses as a CMsge from its own bytes.
  ASSERT_EQ(loginReply.FromPacket(reinterpret_cast<const uint8_t*>(packets[1].bytes.data()), packets[1].bytes.size()), 1);
  EXPECT_EQ(packets[3].type, 0x410B);
  EXPECT_TRUE(StartReplyOf(packets[4]));
  // Only the two logins add progress texts, a start and an end each. The bare and start requests
  // add none.
  const std::vector<std::string> progress = {text::kLoginStarts, text::kLoginEnds, text::kLoginStarts, text::kLoginEnds};
  EXPECT_EQ(window.Texts(WM_AUTH_PROGRESS), progress);
  EXPECT_EQ(window.Count(WM_AUTH_SEND_ERROR), 0u);
}

TEST(Requests, ALoginRequestWithARefusedCredentialIsNotSentAndReportsTheSendError) {
  NotificationWindow window;
  AuthServerSession session("packet 16641 8\n", window.Handle());
  ASSERT_TRUE(session.Ready());
  CAuthServer& server = session.Server();
  // Either pair alone is too long for the text area.
  const std::u16string overArea(CMsge::kTextUnits, u'x');
  // A refused credential returns -1, unlike the 0 returned for an over-long start text.
  EXPECT_EQ(server.SendLoginRequest(overArea, u"p"), -1);
  EXPECT_EQ(server.SendLoginRequest(u"u", overArea), -1);
  // The first request the server reads is the one sent after them.
  ASSERT_EQ(server.SendBareRequest(), 8);
  ASSERT_TRUE(session.Standin().WaitForLog("conn=1 bare"));
  auto log = session.Standin().Log();
  ASSERT_FALSE(log.empty());
  log.erase(log.begin());  // the accept line
  EXPECT_EQ(log, std::vector<std::string>{"conn=1 bare"});

  // Pumping until two packets arrive also delivers the refused logins' texts that are compared
  // below.
  ASSERT_TRUE(window.PumpUntil([&] { return window.Count(WM_AUTH_PACKET) == 2; }));
  std::vector<std::pair<UINT, std::string>> texts;
  // Status and packet notifications are skipped, so only progress and error texts are compared, in
  // arrival order.
  for (const Notification& n : window.All())
    if (n.message != WM_AUTH_STATUS && n.message != WM_AUTH_PACKET) texts.emplace_back(n.message, n.bytes);
  const std::vector<std::pair<UINT, std::string>> expected = {
      {WM_AUTH_PROGRESS, text::kLoginStarts}, {WM_AUTH_SEND_ERROR, text::kSendError},
      {WM_AUTH_PROGRESS, text::kLoginStarts}, {WM_AUTH_SEND_ERROR, text::kSendError}};
  EXPECT_EQ(texts, expected) << "nothing was sent, so the connection is not reported lost";
}

TEST(Requests, StartRepliesOfEachKindReadBackInTheWindow) {
  // answer is appended to the server configuration. read says whether ReadStartReply should accept
  // the reply, and the other fields are its expected values.
  struct Case {
    const char* answer;
    bool read;
    int32_t result, error, redirect;
    std::u16string address;
  } const cases[] = {
      {"allow 0", true, 1, 0, 0, u""},
      {"allow 1", true, 1, 0, 1, u""},
      {"limit", true, 0, 20, 0, u""},
      {"patch http://127.0.0.1/patch/kd", true, 0, 1, 0, u"http://127.0.0.1/patch/kd"},
      {"short", false, 0, 0, 0, u""},
  };
  // A fresh window and session per case keep the start reply at packet index 1.
  for (const Case& c : cases) {
    NotificationWindow window;
    AuthServerSession session(std::string("packet 16641 8\nanswer ") + c.answer + "\n", window.Handle());
    ASSERT_TRUE(session.Ready()) << c.answer;
    ASSERT_EQ(session.Server().SendStartRequest(u"KD", 1), 86);
    ASSERT_TRUE(window.PumpUntil([&] { return window.Count(WM_AUTH_PACKET) == 2; })) << c.answer;
    const Notification reply = window.Packets()[1];
    // Even the "short" answer carries the start-reply type. Only ReadStartReply turns it down.
    EXPECT_EQ(reply.type, kStartReply) << c.answer;
    const auto read = StartReplyOf(reply);
    ASSERT_EQ(read.has_value(), c.read) << c.answer;
    if (!read) continue;
    EXPECT_EQ(read->result, c.result) << c.answer;
    EXPECT_EQ(read->errorCode, c.error) << c.answer;
    EXPECT_EQ(read->redirectFlag, c.redirect) << c.answer;
    EXPECT_EQ(read->patchAddress, c.address) << c.answer;
    // Every accepted reply echoes the request's text "KD".
    EXPECT_EQ(read->secondText, u"KD") << c.answer;
  }
}

}  // namespace
}  // namespace kdtest

// The connection against the stand-in auth server, with a real window receiving what the
// connection thread posts: connect and thread texts, packets in order however the server
// writes them, streams the framing must refuse, Stop, send failures, a reset during the
// connect check, and two connections receiving at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/ScopedGeneric.h"
#include "framework/ScopedHandle.h"
#include "net/AuthNotifications.h"
#include "net/AuthServerSession.h"
#include "net/NotificationTexts.h"
#include "net/NotificationWindow.h"

namespace kdtest {
namespace {

using namespace kd::net;

// Reads a little-endian int32 at `at`; the caller keeps at+3 inside the string. Bytes 01 41 00 00
// give 0x4101 = 16641. The top byte is widened to uint32_t first, so a shift into bit 31 is
// defined.
int32_t Le32(const std::string& bytes, size_t at) {
  return static_cast<int32_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8) |
                              (static_cast<uint8_t>(bytes[at + 2]) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24));
}

// The stand-in's pattern packet: connection and sequence numbers, then (sequence + i) & 0xFF.
bool IsPatternPacket(const std::string& p, int32_t type, int32_t length, int connection, int sequence) {
  // A packet is an 8-byte header (type, then body length) and the body, so its whole size is
  // length + 8. The body starts with the connection and the sequence number.
  if (p.size() != static_cast<size_t>(length) + 8 || Le32(p, 0) != type || Le32(p, 4) != length) return false;
  if (Le32(p, 8) != connection || Le32(p, 12) != sequence) return false;
  // i counts from the start of the body. With sequence 2, body byte 8 must be 10; with sequence
  // 300, it must be (308 & 0xFF) = 52.
  for (int32_t i = 8; i < length; ++i)
    if (static_cast<uint8_t>(p[8 + i]) != static_cast<uint8_t>(sequence + i)) return false;
  return true;
}

// Lets ScopedGeneric own a SOCKET. INVALID_SOCKET is the empty value, and closesocket releases a
// valid one.
struct SocketTraits {
  using Handle = SOCKET;
  static Handle Null() { return INVALID_SOCKET; }
  static bool IsValid(Handle s) { return s != INVALID_SOCKET; }
  static void Free(Handle s) { closesocket(s); }
};
using ScopedSocket = kd::ScopedGeneric<SocketTraits>;

// The latest status text, or an empty string while none has arrived.
std::string LastStatus(const NotificationWindow& window) {
  const auto texts = window.Texts(WM_AUTH_STATUS);
  return texts.empty() ? std::string() : texts.back();
}

class Connection : public ::testing::Test {
protected:
  NotificationWindow window_;
  bool ThreadEnded() const { return LastStatus(window_) == text::kThreadEnded; }
};

TEST_F(Connection, ConnectStartAndStopPostTheirTextsInOrder) {
  // The thread is not started yet, so the test can start it twice itself.
  AuthServerSession session("packet 16641 8\n", window_.Handle(), false);
  ASSERT_TRUE(session.Ready());
  CAuthServer& server = session.Server();
  EXPECT_TRUE(server.IsConnected());
  ASSERT_EQ(server.StartThread(), 1);
  const DWORD firstThread = server.GetThreadId();
  EXPECT_EQ(server.StartThread(), 1) << "a second start creates no second thread";
  EXPECT_EQ(server.GetThreadId(), firstThread);
  ASSERT_TRUE(window_.PumpUntil([&] { return window_.Count(WM_AUTH_PACKET) == 1; }));
  // Connect on a connection that is already connected returns 0 and posts kConnected again. That
  // is the third expected text.
  EXPECT_EQ(server.Connect(), 0) << "connect on a connected connection";
  server.Stop();
  ASSERT_TRUE(window_.PumpUntil([&] { return window_.Texts(WM_AUTH_STATUS).size() >= 6; }));
  // Gives any text beyond the six time to arrive, so the exact comparison below would catch it.
  window_.Pump(100);
  const std::vector<std::string> expected = {text::kConnected, text::kThreadStarted, text::kConnected,
                                             text::kDisconnected, text::kStopCalled, text::kThreadEnded};
  EXPECT_EQ(window_.Texts(WM_AUTH_STATUS), expected);
  const auto packets = window_.Packets();
  ASSERT_EQ(packets.size(), 1u);
  // The 8-byte header plus the 8-byte body.
  EXPECT_EQ(packets[0].wParam, 16u);
  EXPECT_TRUE(IsPatternPacket(packets[0].bytes, 16641, 8, 1, 0));
  EXPECT_EQ(packets[0].type, 16641);
  EXPECT_FALSE(server.IsConnected());
  // After Stop the connection holds no socket.
  EXPECT_EQ(server.GetSocket(), INVALID_SOCKET);
}

TEST_F(Connection, PacketsArriveWholeAndInOrderHoweverTheServerWritesThem) {
  // Coalesced into one write, split over many writes, and a long stream.
  AuthServerSession session(
      "stream 40 16642 64\nwrite\n"
      "packet 16643 3000\npacket 16644 0\nwritesplit 700 30\n"
      "stream 1500 16645 300\nwritesplit 4000 0\n",
      window_.Handle());
  ASSERT_TRUE(session.Ready());
  // 40 packets from the first stream, the 3000-byte packet and the empty one, and 1500 from the
  // second stream: 1542 in all.
  constexpr size_t kTotal = 40 + 2 + 1500;
  ASSERT_TRUE(window_.PumpUntil([&] { return window_.Count(WM_AUTH_PACKET) >= kTotal; }, 20000))
      << window_.Count(WM_AUTH_PACKET);
  const auto packets = window_.Packets();
  ASSERT_EQ(packets.size(), kTotal);
  int sequence = 0;
  // Sequence numbers run across the whole connection, not per stream: the 3000-byte packet is 40,
  // the empty one 41, and the long stream starts at 42.
  for (int i = 0; i < 40; ++i, ++sequence) ASSERT_TRUE(IsPatternPacket(packets[sequence].bytes, 16642, 64, 1, sequence)) << sequence;
  ASSERT_TRUE(IsPatternPacket(packets[sequence].bytes, 16643, 3000, 1, sequence));
  ++sequence;
  // A length of 0 leaves the header alone, 8 bytes. There is no body to hold connection and
  // sequence, so only the type is checked.
  EXPECT_EQ(packets[sequence].wParam, 8u);
  EXPECT_EQ(Le32(packets[sequence].bytes, 0), 16644);
  ++sequence;
  for (int i = 0; i < 1500; ++i, ++sequence)
    ASSERT_TRUE(IsPatternPacket(packets[sequence].bytes, 16645, 300, 1, sequence)) << sequence;
  // No stretch of partial writes may be taken for a closed connection.
  EXPECT_EQ(window_.Count(WM_AUTH_DISCONNECTED), 0u);
}

TEST_F(Connection, ALengthTheBufferCannotHoldEndsTheConnection) {
  // 4089 is one more than the largest length that fits, since 4088 + 8 = 4096 fills the buffer. -1
  // is negative, and 1000000 is far over.
  for (const char* header : {"header 16642 4089", "header 16642 -1", "header 16642 1000000"}) {
    NotificationWindow window;
    // The sleep keeps the full packet in a write of its own before the bad header comes.
    AuthServerSession session(std::string("packet 16641 4088\nwrite\nsleep 100\n") + header + "\nwrite\n", window.Handle());
    ASSERT_TRUE(session.Ready()) << header;
    ASSERT_TRUE(window.PumpUntil([&] { return LastStatus(window) == text::kThreadEnded; }))
        << header << ": the thread must end, not wait for bytes that cannot come";
    ASSERT_EQ(window.Count(WM_AUTH_PACKET), 1u) << header;
    EXPECT_EQ(window.Packets()[0].wParam, 4096u) << "a packet of length 4088 fills the buffer and is delivered";
    // Exactly one disconnect text, from the refused length.
    EXPECT_EQ(window.Texts(WM_AUTH_DISCONNECTED), std::vector<std::string>{text::kDisconnected}) << header;
  }
}

TEST_F(Connection, AZeroTypePacketIsPostedAndReadsAsType0) {
  // Type 0 must not be taken for "no packet": both are posted in order.
  AuthServerSession session("packet 0 4\npacket 16641 8\n", window_.Handle());
  ASSERT_TRUE(session.Ready());
  ASSERT_TRUE(window_.PumpUntil([&] { return window_.Count(WM_AUTH_PACKET) == 2; }));
  EXPECT_EQ(window_.Packets()[0].type, 0);
  EXPECT_EQ(window_.Packets()[1].type, 16641);
}

// What the window heard apart from the status texts: message and text (or packet type).
std::vector<std::pair<UINT, std::string>> Heard(const NotificationWindow& window) {
  std::vector<std::pair<UINT, std::string>> heard;
  for (const Notification& n : window.All()) {
    if (n.message == WM_AUTH_STATUS) continue;
    // Packets are listed as their type in decimal, other notifications as their text.
    heard.emplace_back(n.message, n.message == WM_AUTH_PACKET ? std::to_string(n.type) : n.bytes);
  }
  return heard;
}

TEST_F(Connection, AnOrderlyCloseByTheServerIsToldAndEndsTheThread) {
  // The close arrives together with the last packet, or alone after the packet was read.
  for (const char* scenario : {"packet 16641 8\nwrite\nclose\n", "packet 16641 8\nwrite\nsleep 300\nclose\n"}) {
    NotificationWindow window;
    AuthServerSession session(scenario, window.Handle());
    ASSERT_TRUE(session.Ready()) << scenario;
    ASSERT_TRUE(window.PumpUntil([&] { return LastStatus(window) == text::kThreadEnded; }))
        << scenario << ": the owner must hear of the close";
    // Lets anything posted after the thread ended reach the window before the comparison.
    window.Pump(100);
    const std::vector<std::pair<UINT, std::string>> expected = {{WM_AUTH_PACKET, "16641"},
                                                                {WM_AUTH_DISCONNECTED, text::kDisconnected}};
    EXPECT_EQ(Heard(window), expected) << scenario;
    // A Stop after the server's close must not post a second disconnect.
    session.Server().Stop();
    window.Pump(50);
    EXPECT_EQ(window.Count(WM_AUTH_DISCONNECTED), 1u) << scenario;
  }
}

TEST_F(Connection, ConnectingAgainAfterTheServersCloseClosesTheOldSocketFirst) {
  AuthServerSession session("connection 1\npacket 16641 8\nwrite\nsleep 300\nclose\nconnection *\npacket 16641 8\n",
                            window_.Handle());
  ASSERT_TRUE(session.Ready());
  CAuthServer& server = session.Server();
  // The connection reports itself disconnected once its thread has seen the close.
  ASSERT_TRUE(window_.PumpUntil([&] { return !server.IsConnected(); }));
  const SOCKET first = server.GetSocket();
  ASSERT_NE(first, INVALID_SOCKET) << "the server's close leaves the socket to its owner";
  ASSERT_EQ(server.Connect(), 0);
  ASSERT_TRUE(session.Standin().WaitForLog("conn=2 accept"));
  ASSERT_NE(server.GetSocket(), INVALID_SOCKET);
  // The same handle again can only be the first one's, given back after it was closed.
  if (server.GetSocket() != first) {
    int type = 0;
    int size = sizeof(type);
    // getsockopt on a closed handle fails with WSAENOTSOCK. Any other outcome means the old socket
    // was left open.
    EXPECT_EQ(getsockopt(first, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size), SOCKET_ERROR)
        << "the first socket is still open";
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  }
}

// The connection connects again from the local address it had. When that address cannot reach
// the server any more (the old connection lingers there, or another holds the same pair), it
// connects from a fresh one rather than failing.
TEST_F(Connection, ConnectingAgainFromALocalAddressThatIsTakenUsesAFreshOne) {
  // Opened without a thread: the connection sits idle while its local address is taken over.
  AuthServerSession session("connection *\npacket 16641 8\n", window_.Handle(), false);
  ASSERT_TRUE(session.Ready());
  CAuthServer& server = session.Server();
  sockaddr_in local{};
  int localSize = sizeof(local);
  // Records the local address and port the first connection used.
  ASSERT_EQ(getsockname(server.GetSocket(), reinterpret_cast<sockaddr*>(&local), &localSize), 0);
  server.Stop();
  // Another socket takes the same local address to the same server.
  ScopedSocket other(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  ASSERT_TRUE(other.IsValid());
  const BOOL reuse = TRUE;
  // Lets bind take the port while the old connection's state is still held there. The result is
  // not checked; the bind below is asserted instead.
  setsockopt(other.Get(), SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof(reuse));
  ASSERT_EQ(bind(other.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof(local)), 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<u_short>(session.Standin().Port()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The pair of this local address and the server is now held by `other`.
  ASSERT_EQ(connect(other.Get(), reinterpret_cast<const sockaddr*>(&to), sizeof(to)), 0);

  // Open has to succeed anyway, from another local address.
  ASSERT_EQ(server.Open("127.0.0.1", static_cast<uint16_t>(session.Standin().Port())), 0)
      << "socket error " << server.GetLastSocketError();
  sockaddr_in now{};
  int nowSize = sizeof(now);
  ASSERT_EQ(getsockname(server.GetSocket(), reinterpret_cast<sockaddr*>(&now), &nowSize), 0);
  // A different local port shows that a fresh address was used.
  EXPECT_NE(now.sin_port, local.sin_port);
}

TEST_F(Connection, AConnectionOpenedAgainStartsWithAnEmptyFramer) {
  struct Case {
    const char* name;
    const char* first;  // what the first connection leaves in the framer
    // Whether the first connection's leftover ends its thread by itself (the length -1). In that
    // case the wait also looks for kThreadEnded.
    bool endsItself;
  } const cases[] = {
      {"a partial packet", "packet 16641 8\nheader 16642 100\nwrite\n", false},
      {"a length no packet can have", "packet 16641 8\nheader 16642 -1\nwrite\n", true},
  };
  for (const Case& c : cases) {
    NotificationWindow window;
    // The first accepted connection gets the leftover; every later one gets a single pattern
    // packet.
    AuthServerSession session(std::string("connection 1\n") + c.first + "connection *\npacket 16643 8\n",
                              window.Handle());
    ASSERT_TRUE(session.Ready()) << c.name;
    CAuthServer& server = session.Server();
    ASSERT_TRUE(window.PumpUntil([&] {
      return window.Count(WM_AUTH_PACKET) == 1 && (!c.endsItself || LastStatus(window) == text::kThreadEnded);
    })) << c.name;
    window.Pump(200);  // the bytes after the packet reach the framer
    server.Stop();
    // Opening again on the same object. A framer that kept the leftover would read the new packet
    // as part of it, and it would be lost.
    ASSERT_EQ(server.Open("127.0.0.1", static_cast<uint16_t>(session.Standin().Port())), 0) << c.name;
    ASSERT_EQ(server.StartThread(), 1) << c.name;
    ASSERT_TRUE(window.PumpUntil([&] { return window.Count(WM_AUTH_PACKET) == 2; }))
        << c.name << ": the second connection's packet is lost";
    EXPECT_TRUE(IsPatternPacket(window.Packets()[1].bytes, 16643, 8, 2, 0)) << c.name;
    // Only the refused length posts a disconnect; a partial packet posts none.
    EXPECT_EQ(window.Count(WM_AUTH_DISCONNECTED), c.endsItself ? 1u : 0u) << c.name;
  }
}

TEST_F(Connection, StopWithoutAThreadPostsTwoTextsAndDoesNotWait) {
  AuthServerSession session("packet 16641 8\n", window_.Handle(), false);
  ASSERT_TRUE(session.Ready());
  const ULONGLONG start = GetTickCount64();
  session.Server().Stop();
  // No thread to wait for, so Stop returns at once.
  EXPECT_LT(GetTickCount64() - start, 100u);
  window_.Pump(200);
  // kConnected comes from the session's Open; the other two come from Stop.
  const std::vector<std::string> expected = {text::kConnected, text::kDisconnected, text::kStopCalled};
  EXPECT_EQ(window_.Texts(WM_AUTH_STATUS), expected);
}

TEST_F(Connection, ASendFailureGivesTheDisconnectTextThenTheSendError) {
  // Opened without a thread, so nothing reads the reset and the send is the first to meet it.
  AuthServerSession session("packet 16641 8\nwrite\nsleep 100\nreset\n", window_.Handle(), false);
  ASSERT_TRUE(session.Ready());
  ASSERT_TRUE(session.Standin().WaitForLog("conn=1 reset"));
  // Gives the reset time to reach the client's socket.
  Sleep(200);
  // The send fails with -1.
  EXPECT_EQ(session.Server().SendLoginRequest(u"user", u"pw"), -1);
  window_.Pump(100);
  std::vector<std::pair<UINT, std::string>> got;
  for (const Notification& n : window_.All())
    if (n.message != WM_AUTH_STATUS) got.emplace_back(n.message, n.bytes);
  // The progress text comes first, then the disconnect, then the send error.
  const std::vector<std::pair<UINT, std::string>> expected = {
      {WM_AUTH_PROGRESS, text::kLoginStarts}, {WM_AUTH_DISCONNECTED, text::kDisconnected},
      {WM_AUTH_SEND_ERROR, text::kSendError}};
  EXPECT_EQ(got, expected);
}

TEST_F(Connection, AResetDuringTheConnectCheckReconnectsFromTheSameLocalPort) {
  // The first connection is reset while the client waits in its connect check (a reset that
  // arrives before the check is reported by Wine as an orderly close).
  AuthServerSession session("connection 1\nsleep 400\nreset\nconnection *\npacket 16641 8\n", window_.Handle(), false);
  ASSERT_TRUE(session.Ready());
  ASSERT_TRUE(session.Standin().WaitForLog("conn=2 accept"));
  const auto log = session.Standin().Log();
  std::string first, second;
  for (const std::string& line : log) {
    // rfind with position 0 is a prefix test. "conn=1 accept port=" is 19 characters, so
    // substr(19) leaves the port.
    if (line.rfind("conn=1 accept port=", 0) == 0) first = line.substr(19);
    if (line.rfind("conn=2 accept port=", 0) == 0) second = line.substr(19);
  }
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  window_.Pump(50);
  // The reconnect inside the check posts no disconnect and no second kConnected.
  EXPECT_EQ(window_.Texts(WM_AUTH_STATUS), std::vector<std::string>{text::kConnected});
}

TEST_F(Connection, ConnectFailuresPostNothing) {
  ScopedWinsock winsock;
  CAuthServer server;
  server.SetNotifyWindow(window_.Handle());
  // Text that is no address gives INADDR_NONE, and Connect then refuses with -2.
  EXPECT_EQ(server.SetAddress("not an address", 1), INADDR_NONE);
  EXPECT_EQ(server.Connect(), -2);
  // A refused connection gives 1 from Open and keeps the socket error.
  EXPECT_EQ(server.Open("127.0.0.1", 1), 1) << "nothing listens on port 1";
  EXPECT_EQ(server.GetLastSocketError(), WSAECONNREFUSED);
  EXPECT_EQ(server.GetSocket(), INVALID_SOCKET);
  EXPECT_FALSE(server.IsConnected());
  window_.Pump(50);
  // No failure, whether of the address or of the connect, posts anything.
  EXPECT_TRUE(window_.All().empty());
}

// A server that accepts connections and never sends a byte.
class SilentServer {
public:
  // The address has port 0, so bind lets the system choose a free port, and getsockname reads it
  // back. If any step fails, port_ stays 0.
  SilentServer() : listener_(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    if (bind(listener_.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_.Get(), 1) != 0 ||
        getsockname(listener_.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  uint16_t Port() const { return port_; }
  // Blocks until the client's connect reaches the listener.
  void Accept() { accepted_.Reset(accept(listener_.Get(), nullptr, nullptr)); }
  // Ends the accepted connection and the listener.
  void Close() {
    accepted_.Reset();
    listener_.Reset();
  }

private:
  ScopedSocket listener_;
  ScopedSocket accepted_;
  uint16_t port_ = 0;
};

// Connect on a thread of its own, so that a test can give up waiting for it.
struct ConnectAttempt {
  CAuthServer& server;
  // Set by Run on the connect thread. The test reads it only after that thread has finished.
  int result = 1;
  static DWORD WINAPI Run(void* attempt) {
    auto* self = static_cast<ConnectAttempt*>(attempt);
    self->result = self->server.Connect();
    return 0;
  }
};

TEST_F(Connection, AServerThatNeverSpeaksFailsTheConnectCheckInsteadOfHanging) {
  ScopedWinsock winsock;
  SilentServer silent;
  ASSERT_NE(silent.Port(), 0);
  CAuthServer server;
  server.SetNotifyWindow(window_.Handle());
  server.SetAddress("127.0.0.1", silent.Port());
  ConnectAttempt attempt{server};
  const kd::ScopedHandle connecting(CreateThread(nullptr, 0, &ConnectAttempt::Run, &attempt, 0, nullptr));
  ASSERT_TRUE(connecting);
  // The accept completes the TCP connection. From then on the client waits in its connect check
  // for bytes that never come.
  silent.Accept();
  // The result is recorded before Close, which could otherwise end a check that would wait for
  // ever.
  const bool returned = WaitForSingleObject(connecting.Get(), 20000) == WAIT_OBJECT_0;
  // Only now does the server go: a check still waiting for its bytes returns at last.
  silent.Close();
  // Waits for the thread in any case, so `attempt` and `server` outlive it even when the first
  // wait timed out.
  WaitForSingleObject(connecting.Get(), INFINITE);
  ASSERT_TRUE(returned) << "the connect check waits for ever for a server that never sends";
  // The check gives up with -3 and WSAETIMEDOUT, and no socket is kept.
  EXPECT_EQ(attempt.result, -3);
  EXPECT_EQ(server.GetLastSocketError(), WSAETIMEDOUT);
  EXPECT_EQ(server.GetSocket(), INVALID_SOCKET);
  EXPECT_FALSE(server.IsConnected());
  window_.Pump(50);
  EXPECT_TRUE(window_.All().empty());
}

TEST_F(Connection, TwoConnectionsReceivingAtOnceKeepTheirBytesApart) {
  ScopedWinsock winsock;
  AuthStandin standin;
  ASSERT_TRUE(standin.Running());
  // Each accepted connection runs this scenario: 600 packets of 1500 bytes, written 1000 bytes at
  // a time.
  standin.SetScenario("stream 600 16642 1500\nwritesplit 1000 0\n");
  NotificationWindow windows[2];
  CAuthServer servers[2];
  for (int i = 0; i < 2; ++i) {
    servers[i].SetNotifyWindow(windows[i].Handle());
    // Both connections are opened before either thread starts, so both receive at once.
    ASSERT_EQ(servers[i].Open("127.0.0.1", static_cast<uint16_t>(standin.Port())), 0);
  }
  for (CAuthServer& server : servers) ASSERT_EQ(server.StartThread(), 1);
  // One thread pumps both windows: each receives its own connection's stream.
  ASSERT_TRUE(windows[0].PumpUntil(
      [&] { return windows[0].Count(WM_AUTH_PACKET) >= 600 && windows[1].Count(WM_AUTH_PACKET) >= 600; }, 30000));
  for (int i = 0; i < 2; ++i) {
    const auto packets = windows[i].Packets();
    ASSERT_EQ(packets.size(), 600u);
    const int connection = Le32(packets[0].bytes, 8);
    for (int s = 0; s < 600; ++s)
      ASSERT_TRUE(IsPatternPacket(packets[s].bytes, 16642, 1500, connection, s)) << "window " << i << " packet " << s;
    EXPECT_EQ(windows[i].Count(WM_AUTH_DISCONNECTED), 0u);
  }
  // The two windows heard two different connections.
  EXPECT_NE(Le32(windows[0].Packets()[0].bytes, 8), Le32(windows[1].Packets()[0].bytes, 8));
  for (CAuthServer& server : servers) server.Stop();
}

TEST_F(Connection, DestroyingAConnectionWithItsThreadRunningStopsItFirst) {
  ScopedWinsock winsock;
  AuthStandin standin;
  ASSERT_TRUE(standin.Running());
  standin.SetScenario("stream 200 16642 2000\nwritesplit 500 1\n");
  auto server = std::make_unique<CAuthServer>();
  server->SetNotifyWindow(window_.Handle());
  ASSERT_EQ(server->Open("127.0.0.1", static_cast<uint16_t>(standin.Port())), 0);
  ASSERT_EQ(server->StartThread(), 1);
  // Packets are flowing when the connection is destroyed.
  window_.PumpUntil([&] { return window_.Count(WM_AUTH_PACKET) >= 5; });
  // The destructor has to stop the running thread before the object goes.
  server.reset();  // while packets are still arriving
  window_.Pump(200);
  const auto texts = window_.Texts(WM_AUTH_STATUS);
  ASSERT_GE(texts.size(), 4u);
  // Exactly one Stop, from the destructor, and exactly one thread end.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(text::kStopCalled)), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(text::kThreadEnded)), 1);
  const size_t packetsAtEnd = window_.Count(WM_AUTH_PACKET);
  window_.Pump(200);
  // Once the destructor has returned, the thread posts no more packets.
  EXPECT_EQ(window_.Count(WM_AUTH_PACKET), packetsAtEnd) << "nothing is posted after the destructor";
}

TEST(IdleAuthServer, ConstructingAndDestroyingOneOpensNothingAndPostsNothing) {
  {
    CAuthServer server;
    EXPECT_FALSE(server.IsConnected());
    // A new connection has no thread.
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(server.GetSocket(), INVALID_SOCKET);
  }
  // With no notify window there is nowhere to post: no stray message on this thread's queue.
  MSG msg;
  // A null window makes PeekMessage look at all of this thread's messages from WM_AUTH_PACKET to
  // WM_AUTH_SEND_ERROR.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_AUTH_PACKET, WM_AUTH_SEND_ERROR, PM_REMOVE));
}

}  // namespace
}  // namespace kdtest

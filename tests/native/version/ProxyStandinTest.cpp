// The stand-in proxy's reading of requests, NTLM messages and its command line: what the Wine
// proxy tests rely on to tell which route a request took.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NtlmMessages.h"
#include "ProxyOptions.h"
#include "RequestHead.h"

namespace kd::standin {
namespace {

TEST(ParseRequestHead, ReadsAbsoluteFormRequestsAndRefusesOthers) {
  struct Case {
    const char* head;
    const char* host;  // null: refused
    int port;
    const char* path;
  };
  const Case cases[] = {
      {"POST http://kd-version.test/quorvane/client_version_check HTTP/1.1\r\nHost: kd-version.test",
       "kd-version.test", 80, "/quorvane/client_version_check"},
      {"GET HTTP://KD-Version.Test:8080 HTTP/1.0", "kd-version.test", 8080, "/"},
      {"GET http://svc.test?x=1 HTTP/1.1", "svc.test", 80, "/?x=1"},
      {"POST /quorvane/client_version_check HTTP/1.1", nullptr, 0, nullptr},  // origin form: not for a proxy
      {"CONNECT svc.test:443 HTTP/1.1", nullptr, 0, nullptr},
      {"GET http://svc.test:0/ HTTP/1.1", nullptr, 0, nullptr},
      {"GET http://svc.test:x/ HTTP/1.1", nullptr, 0, nullptr},
      {"GET http://user@svc.test/ HTTP/1.1", nullptr, 0, nullptr},
      {"GET http://svc.test/ HTTP/2", nullptr, 0, nullptr},
      {"GET http://svc.test/ HTTP/1.1\r\nno colon here", nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<RequestHead> head = ParseRequestHead(c.head, error);
    // The parser's error text is printed with the head, so a case that flips shows why.
    ASSERT_EQ(head.has_value(), c.host != nullptr) << c.head << " " << error;
    if (!head) continue;
    EXPECT_EQ(head->host, c.host);
    EXPECT_EQ(head->port, c.port);
    EXPECT_EQ(head->path, c.path);
  }
  // Header names match without regard to case and values lose the blanks around them, so "  47 "
  // reads as "47". An absent header gives no value, and a head past kMaxHeadBytes is refused
  // whole.
  std::string error;
  const std::optional<RequestHead> head = ParseRequestHead(
      "POST http://a.test/ HTTP/1.1\r\nContent-Length:  47 \r\nProxy-Authorization: NTLM TlRMTVNTUAABAAAA", error);
  ASSERT_TRUE(head.has_value()) << error;
  EXPECT_EQ(head->Header("content-length"), "47");
  EXPECT_EQ(head->Header("PROXY-AUTHORIZATION"), "NTLM TlRMTVNTUAABAAAA");
  EXPECT_FALSE(head->Header("Host").has_value());
  EXPECT_FALSE(ParseRequestHead("GET http://a.test/ HTTP/1.1\r\nX: " + std::string(kMaxHeadBytes, 'a'), error));
}

// Base64 with '=' padding, so hand-built NTLM bytes can travel as a header carries them. {1, 2, 3}
// gives "AQID", and a last group of one or two bytes ends in "==" or "=".
std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t g = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += abc[(g >> 18) & 63];
    out += abc[(g >> 12) & 63];
    out += i + 1 < bytes.size() ? abc[(g >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? abc[g & 63] : '=';
  }
  return out;
}

// An authenticate (type 3) message naming the user and domain in UTF-16.
std::vector<uint8_t> Authenticate(const std::u16string& domain, const std::u16string& user) {
  // The signature with its zero comes first, then type 3 as a little-endian 32-bit value.
  // Zero-filling to 64 bytes covers the fixed fields through the flags at 60, so appended texts
  // land after them.
  std::vector<uint8_t> m = {'N', 'T', 'L', 'M', 'S', 'S', 'P', 0, 3, 0, 0, 0};
  m.resize(64, 0);
  const auto field = [&](size_t at, const std::u16string& text) {
    const size_t offset = m.size();
    for (char16_t c : text) {
      m.push_back(static_cast<uint8_t>(c));
      m.push_back(static_cast<uint8_t>(c >> 8));
    }
    const size_t length = text.size() * 2;
    // Only the low bytes of length, maximum length and offset are written, so each must stay under
    // 256. "CORP" then "alice" put the domain at 64 with length 8 and the user at 72 with length
    // 10, in an 82-byte message.
    m[at] = m[at + 2] = static_cast<uint8_t>(length);
    m[at + 4] = static_cast<uint8_t>(offset);
  };
  field(28, domain);
  field(36, user);
  m[60] = 1;  // Unicode
  return m;
}

TEST(ReadNtlmAuthorization, TellsTheMessageTypeAndTheUserItNames) {
  const std::optional<NtlmMessage> negotiate = ReadNtlmAuthorization("NTLM TlRMTVNTUAABAAAAB4IIogAAAAAAAAAAAAAAAAAAAAA=");
  ASSERT_TRUE(negotiate.has_value());
  EXPECT_EQ(negotiate->type, 1);

  // The challenge this side sends reads back through the same reader as type 2.
  const std::optional<NtlmMessage> challenge = ReadNtlmAuthorization(NtlmChallengeHeaderValue());
  ASSERT_TRUE(challenge.has_value());
  EXPECT_EQ(challenge->type, 2);

  const std::optional<NtlmMessage> final = ReadNtlmAuthorization("NTLM " + Base64(Authenticate(u"CORP", u"alice")));
  ASSERT_TRUE(final.has_value());
  EXPECT_EQ(final->type, 3);
  EXPECT_EQ(final->user, "alice");
  EXPECT_EQ(final->domain, "CORP");

  std::vector<uint8_t> outside = Authenticate(u"CORP", u"alice");
  outside[36] = 200;  // the user's text would run past the message
  // Also refused: another auth scheme, text that is not Base64, and three bytes, too few to hold a
  // message header.
  for (const std::string& bad : {std::string("Basic YTpi"), std::string("NTLM !!!!"), "NTLM " + Base64({1, 2, 3}),
                                 "NTLM " + Base64(outside)})
    EXPECT_FALSE(ReadNtlmAuthorization(bad).has_value()) << bad;
}

TEST(ParseProxyOptions, TakesRoutesAndRefusesWrongValuesByName) {
  // Route hosts are stored in lower case, and "--auth ntlm" sets requireNtlm.
  const ProxyOptionsOutcome ok =
      ParseProxyOptions({"--dir", "/tmp/p", "--route", "KD-Version.test=28931", "--route", "b.test=1", "--auth", "ntlm"});
  ASSERT_TRUE(ok.options.has_value()) << ok.error;
  EXPECT_EQ(ok.options->routes.at("kd-version.test"), 28931);
  EXPECT_EQ(ok.options->routes.at("b.test"), 1);
  EXPECT_TRUE(ok.options->requireNtlm);

  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--dir", "d", "--route", "a.test"}, "--route: not HOST=PORT: 'a.test'"},
      {{"--dir", "d", "--route", "a.test=0"}, "--route: out of range (1 to 65535): '0'"},
      {{"--dir", "d", "--auth", "basic"}, "--auth: only 'ntlm' is known: 'basic'"},
      {{"--route", "a.test=1"}, "--dir: missing"},
  };
  for (const auto& [args, error] : refused) EXPECT_EQ(ParseProxyOptions(args).error, error);
}

}  // namespace
}  // namespace kd::standin

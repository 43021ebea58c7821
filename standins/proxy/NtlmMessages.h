#pragma once
// What a proxy that asks for NTLM authentication reads and sends: the message a
// "Proxy-Authorization: NTLM <base64>" header carries (its type and, in the final message, the
// user and domain it names) and a challenge message to send back. Nothing is verified: the
// stand-in only shows which messages a client produced.
#include <optional>
#include <string>
#include <string_view>

namespace kd::standin {

struct NtlmMessage {
  int type = 0;  // 1 negotiate, 2 challenge, 3 authenticate
  std::string user;    // type 3 only; non-ASCII characters as '?'
  std::string domain;  // type 3 only
};

// The message in a header value "NTLM <base64>"; none when it is no well-formed NTLM message.
std::optional<NtlmMessage> ReadNtlmAuthorization(std::string_view headerValue);

// "NTLM <base64>" of a challenge (type 2) message with a fixed challenge.
std::string NtlmChallengeHeaderValue();

}  // namespace kd::standin

#pragma once
// What the stand-in auth server does on each connection it accepts: a scenario text, one
// action per line ('#' starts a comment). "connection N" (N from 1, in accept order) or
// "connection *" says which connections the lines after it are for; a connection runs the
// lines of its own number if there are any, otherwise those of "*" (the lines before any
// "connection" line are "*").
//
//   packet TYPE LENGTH        queue a packet of LENGTH payload bytes: the connection number and
//                             the packet's sequence number on this connection (32-bit each),
//                             then bytes (sequence + i) & 0xFF; cut short for LENGTH < 8
//   stream COUNT TYPE LENGTH  queue COUNT such packets
//   header TYPE LENGTH        queue a header alone, whatever its length (negative too)
//   startreply KIND [ARG]     queue a start reply (below)
//   write                     send everything queued in one write
//   writesplit N PAUSEMS      send it in pieces of N bytes with a pause between
//   sleep MS
//   reset                     end the connection with a reset (nothing more is read)
//   close                     end it with an orderly close
//   answer KIND [ARG]         the start reply for each start request on this connection
//
// Start reply kinds: "allow REDIRECT" (result 1, the redirect flag), "limit" (result 0, error
// 20), "patch ADDRESS" (result 0, error 1, the patch address), "short" (a 577-byte payload).
// Without "answer", a start request is answered with "allow 1".
//
// Whatever is still queued when the actions end is written. Unless the connection was reset or
// closed, it then serves requests until the client closes: each is logged; a login request is
// answered with a packet of type 0x4104 ("nResult" 1), a bare request with an empty 0x410B.
#include <cstdint>
#include <string>
#include <vector>

#include "Wire.h"

namespace kd::authserver {

struct Action {
  enum class Kind { kQueue, kWrite, kWriteSplit, kSleep, kReset, kClose, kAnswer };
  Kind kind = Kind::kWrite;
  Bytes bytes;      // kQueue: what is queued; kAnswer: the start reply
  int pieceSize = 0;  // kWriteSplit
  int ms = 0;         // kWriteSplit pause, kSleep
};

struct Scenario {
  std::vector<Action> forAll;
  std::vector<std::pair<int, std::vector<Action>>> forConnection;
  std::vector<std::string> errors;  // lines that were not understood

  const std::vector<Action>& ActionsFor(int connection) const;
};

// `connection` fills the pattern packets; the actions of every connection are built from it.
Scenario ParseScenario(const std::string& text, int connection);

// The 578-byte start reply payload (577 for "short"); empty for an unknown kind.
Bytes StartReplyPayload(const std::string& kind, const std::string& arg);
Bytes PatternPacket(int32_t type, int32_t length, int connection, int sequence);

}  // namespace kd::authserver

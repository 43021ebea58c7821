#pragma once
// Strict reading of the launcher's requests. Each decoded request gives the line the stand-in
// logs for it; anything else is refused with a reason.
//
//   login nUserNum=2735 nAuthType=1 nProVer=1028 chUserPW=<escaped> chUserID=<escaped>
//   bare
//   start text=<escaped> number=<decimal>
//
// Login: a key/value payload of exactly these five pairs in this order, each key and value
// followed by U+0001, the three numbers in decimal. Bare: no payload. Start: 78 bytes with the
// type and size again, a text terminated within its 66 bytes, and the number at offset 74.
#include <cstdint>
#include <string>

#include "Wire.h"

namespace kd::authserver {

struct Decoded {
  bool ok = false;
  std::string line;  // the log line, or the reason for a refusal
  int32_t type = 0;
};

Decoded DecodeRequest(int32_t type, const Bytes& payload);

}  // namespace kd::authserver

#pragma once
// Reply envelopes as the stand-in sends them: one function object carrying the result and the
// reply fields of its function code, under cipher 0 or 1.
#include <cstdint>
#include <vector>

#include "WireCipher.h"

namespace hxco {

struct ReplyValues {
  uint32_t result = 1;
  uint32_t installed = 1;  // sent only in replies to 0x8017
};

Bytes BuildReply(uint32_t functionCode, const ReplyValues& values, int cipher, uint32_t seed);

}  // namespace hxco

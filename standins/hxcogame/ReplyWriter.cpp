/*
 * Wraps the result, plus the installed flag for 0x8017, in a function object, then puts an
 * envelope of magics and payload length around it.
 */
#include "ReplyWriter.h"

namespace hxco {

Bytes BuildReply(uint32_t functionCode, const ReplyValues& values, int cipher, uint32_t seed) {
  Bytes body;
  PutLe32(body, values.result);
  if (functionCode == 0x8017) PutLe32(body, values.installed);
  Bytes object;
  PutLe32(object, 0x666F0101);
  PutLe32(object, static_cast<uint32_t>(body.size()));
  object.insert(object.end(), body.begin(), body.end());

  // Cipher 1 adds ten bytes. For 0x2104, a 4-byte body makes a 12-byte object, a 22-byte payload
  // and a 34-byte envelope.
  const Bytes payload = cipher == 1 ? Scramble1(object, seed) : object;
  Bytes envelope;
  PutLe32(envelope, cipher == 1 ? kHeaderMagic1 : kHeaderMagic0);
  PutLe32(envelope, static_cast<uint32_t>(payload.size()));
  envelope.insert(envelope.end(), payload.begin(), payload.end());
  PutLe32(envelope, cipher == 1 ? kTrailerMagic1 : kTrailerMagic0);
  return envelope;
}

}  // namespace hxco

#include "portal/HXFunc.h"

// The base part is one word: the target key in a request, the result in a reply.
void CHXFunc::EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream&) {
  encoder.Write32(Encoding() ? m_nTargetKey : m_nResult);
}

int CHXFunc::DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream&) {
  if (Encoding())
    m_nTargetKey = decoder.Read32();
  else
    m_nResult = decoder.Read32();
  return 1;
}

